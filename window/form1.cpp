#include "form1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "amount_box.h"
#include "fonts.h"
#include "layout.h"
#include "twips.h"
#include "usage_page.h"

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect ToPixels(const layout::TwipsRect& rect) {
    return {TwipsToPixels(rect.left), TwipsToPixels(rect.top), TwipsToPixels(rect.width),
            TwipsToPixels(rect.height)};
}

// Lets every text be typed but never counts it as finished. QComboBox picks the item that
// matches a finished text (on Enter or when the focus leaves) and reports that as activated,
// a list pick that the user never made; with this validator the text never finishes.
class UnfinishedText : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& /*text*/, int& /*pos*/) const override { return Intermediate; }
};

void SetColors(QWidget& widget, QPalette::ColorRole back, QPalette::ColorRole fore,
               const layout::Control& control) {
    const QPalette& system = QGuiApplication::palette();
    QPalette palette = widget.palette();
    palette.setColor(back, ToQColor(layout::BackColorOf(control), system));
    // In every state, disabled too: the disabled amount boxes show the results, which must
    // stay as readable as the typed amount.
    palette.setColor(fore, ToQColor(layout::ForeColorOf(control), system));
    widget.setPalette(palette);
}

QWidget* CreateControl(const layout::Control& control, QWidget* client) {
    using layout::Kind;
    const QString text = ToQString(control.text);
    switch (control.kind) {
        case Kind::PictureBox: {
            auto* picture = new QLabel(client);
            picture->setPixmap(QPixmap(QStringLiteral(":/logo.jpg")));
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // unscaled, top-left
            picture->setFocusPolicy(Qt::StrongFocus);
            picture->setAutoFillBackground(true);
            SetColors(*picture, QPalette::Window, QPalette::WindowText, control);
            return picture;
        }
        case Kind::Label: {
            auto* label = new QLabel(text, client);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setAutoFillBackground(true);  // opaque
            SetColors(*label, QPalette::Window, QPalette::WindowText, control);
            return label;
        }
        case Kind::ComboBox: {
            auto* combo = new QComboBox(client);
            // Editable by its own line edit: setEditable(true) would do the same and also build
            // the list's popup at once, set up for the look of a combo that cannot be typed
            // into; the popup is built when the list first opens.
            combo->setLineEdit(new QLineEdit(combo));
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);  // after setLineEdit, which installs one
            combo->setValidator(new UnfinishedText(combo));
            for (std::string_view item : control.items) {
                combo->addItem(ToQString(item));
            }
            combo->setCurrentIndex(combo->findText(text));
            combo->setEditText(text);
            SetColors(*combo, QPalette::Base, QPalette::Text, control);
            return combo;
        }
        case Kind::CommandButton: {
            auto* button = new QPushButton(text, client);
            button->setAutoDefault(false);
            SetColors(*button, QPalette::Button, QPalette::ButtonText, control);
            return button;
        }
        case Kind::TextBox: {
            auto* box = new AmountBox(client);
            box->setText(text);
            box->setEnabled(control.enabled);
            box->setBackColor(layout::BackColorOf(control));
            SetColors(*box, QPalette::Base, QPalette::Text, control);
            return box;
        }
    }
    return nullptr;
}

}  // namespace

TwipsPoint LoadPositionTwips(float screenWidth, float screenHeight) {
    return {(screenWidth - 9500.0F) / 2.0F, (screenHeight - 5760.0F) / 2.0F};
}

QPoint LoadPosition(const QRect& screen) {
    const auto width = static_cast<float>(screen.width() * kTwipsPerPixel);
    const auto height = static_cast<float>(screen.height() * kTwipsPerPixel);
    const TwipsPoint twips = LoadPositionTwips(width, height);
    return screen.topLeft() + QPoint(TwipsToPixels(twips.left), TwipsToPixels(twips.top));
}

Form1::Form1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(ToQString(layout::kForm.name));
    setWindowTitle(ToQString(layout::kForm.caption));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zelmo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/zelmo-32.png"), QSize(32, 32));
    setWindowIcon(icon);
    BuildMenus();
    BuildControls();
    // The outer size follows from the client area and the menu bar; the user cannot change it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form1::BuildMenus() {
    for (const layout::Menu& entry : layout::kMenus) {
        QMenu* menu = menuBar()->addMenu(ToQString(entry.caption));
        menu->setObjectName(ToQString(entry.name));
        QAction* item = menu->addAction(ToQString(entry.itemCaption));
        item->setObjectName(ToQString(entry.itemName));
    }
    connect(findChild<QAction*>(QStringLiteral("quit")), &QAction::triggered, this,
            &QWidget::close);
    connect(findChild<QAction*>(QStringLiteral("help")), &QAction::triggered, this,
            &Form1::ShowHelp);
}

void Form1::BuildControls() {
    // The client area carries the form's back colour and font; the menu bar keeps the
    // desktop's font, as menus do.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsToPixels(layout::kForm.clientWidth),
                         TwipsToPixels(layout::kForm.clientHeight));
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window,
                     ToQColor(layout::kForm.backColor, QGuiApplication::palette()));
    client->setPalette(palette);
    client->setFont(ChineseFont(Face::Song, layout::kForm.fontPoints));
    setCentralWidget(client);

    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const layout::Control& control : layout::kControls) {
        QWidget* widget = CreateControl(control, client);
        widget->setObjectName(ToQString(control.name));
        widget->setGeometry(ToPixels(control.rect));
        if (control.fontPoints > 0) {
            widget->setFont(ChineseFont(Face::Song, control.fontPoints));
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // A line edit centres the text by the line box: the top margin, twice the lift,
            // moves that centre up by the lift.
            QString items;
            for (std::string_view item : control.items) {
                items += ToQString(item);
            }
            combo->lineEdit()->setTextMargins(0, -2 * InkLift(combo->font(), items), 0, 0);
        }
        if (!control.accessibleName.empty()) {
            widget->setAccessibleName(ToQString(control.accessibleName));
        }
        if (control.kind == layout::Kind::Label) {
            widget->lower();  // labels lie beneath the controls that overlap them
        } else {
            tabOrder.emplace_back(control.tabIndex, widget);
        }
    }
    for (const layout::Control& control : layout::kControls) {
        if (!control.buddy.empty()) {
            client->findChild<QLabel*>(ToQString(control.name))
                ->setBuddy(client->findChild<QWidget*>(ToQString(control.buddy)));
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    }
    // The first control in the tab order has the focus when the window first shows.
    tabOrder.front().second->setFocus(Qt::OtherFocusReason);

    const auto box = [client](std::size_t i) {
        return client->findChild<AmountBox*>(ToQString(kKnownFields[i].box));
    };
    controls_.amounts = {{box(0), box(1), box(2)},
                         client->findChild<QLabel*>(QStringLiteral("Label2"))};
    controls_.level = client->findChild<QComboBox*>(QStringLiteral("Combo1_0"));
    controls_.discount = client->findChild<QComboBox*>(QStringLiteral("Combo2"));
    controls_.share = client->findChild<QComboBox*>(QStringLiteral("Combo3"));
    Wire(state_, controls_);

    for (std::size_t i = 0; i < kAmountCount; ++i) {
        auto* button = client->findChild<QAbstractButton*>(ToQString(kKnownFields[i].button));
        const auto field = static_cast<KnownField>(i);
        connect(button, &QAbstractButton::clicked, this,
                [this, field] { SelectKnownField(controls_.amounts, field); });
    }
}

void Form1::showEvent(QShowEvent* event) {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    QMainWindow::showEvent(event);
}

void Form1::Load() {
    move(LoadPosition(QGuiApplication::primaryScreen()->geometry()));
    AmountBox* text1 = controls_.amounts.boxes[0];
    text1->setEnabled(true);
    text1->showText(QStringLiteral("0"));
}

void Form1::ShowHelp() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle),
                    QStringLiteral("使用方法详见 ") + QString::fromUtf8(UsagePageAddress),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);  // the address is text, not a link
    box.setDefaultButton(QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
