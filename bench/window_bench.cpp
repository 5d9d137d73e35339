// The window's answer to the user, in-process on the offscreen platform: a key release in the
// known box (event delivered, calculation, both boxes set) and a pick from a combo box's list.
// Not a test: run by scripts/bench.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "application.h"
#include "form1.h"

namespace {

Form1* form = nullptr;

void BM_KeyReleaseInKnownBox(benchmark::State& s) {
    auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->setText(QStringLiteral("20000000"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    for (auto _ : s) QCoreApplication::sendEvent(text1, &release);
}
BENCHMARK(BM_KeyReleaseInKnownBox);

// A 1 MiB text pasted into the known box, then one key release: what the user waits for.
void BM_KeyReleaseAfterLongPaste(benchmark::State& s) {
    auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->setText(QStringLiteral("20000000.") + QString(1 << 20, QLatin1Char('0')));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    for (auto _ : s) QCoreApplication::sendEvent(text1, &release);
    text1->setText(QStringLiteral("0"));
}
BENCHMARK(BM_KeyReleaseAfterLongPaste)->Unit(benchmark::kMillisecond);

// The whole paste of 1 MiB with the keyboard, the line edit's own work included, then the
// release.
void BM_PasteMegabyteWithKeyboard(benchmark::State& s) {
    auto* text1 = form->findChild<QLineEdit*>(QStringLiteral("Text1"));
    QApplication::clipboard()->setText(QStringLiteral("20000000.") +
                                       QString(1 << 20, QLatin1Char('0')));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    for (auto _ : s) {
        text1->selectAll();
        QCoreApplication::sendEvent(text1, &press);
        QCoreApplication::sendEvent(text1, &release);
    }
    text1->setText(QStringLiteral("0"));
}
BENCHMARK(BM_PasteMegabyteWithKeyboard)->Unit(benchmark::kMillisecond);

void BM_PickFromDiscountList(benchmark::State& s) {
    auto* combo2 = form->findChild<QComboBox*>(QStringLiteral("Combo2"));
    int index = 0;
    for (auto _ : s) {
        // What a pick does: the item becomes the text, then activated() runs Recalculate.
        index = (index + 1) % combo2->count();
        combo2->setCurrentIndex(index);
        emit combo2->activated(index);
    }
}
BENCHMARK(BM_PickFromDiscountList);

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app);
    Form1 window;
    window.show();
    QApplication::processEvents();
    form = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
