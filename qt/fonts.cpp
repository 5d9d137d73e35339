#include "fonts.h"

#include <dlfcn.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <string_view>

#include "faces.h"
#include "qt_string.h"

namespace {

// The form's face and its stand-ins, in order.
QStringList AllSongFamilies() {
    QStringList families;
    for (std::string_view family : kSongFamilies) families << ToQString(family);
    return families;
}

// Whether Qt finds a font by `family`, under its own name or under another of its names (a
// localized one, such as 宋体 for SimSun). isScalable() looks under both, and every Chinese font
// named here is scalable.
bool Found(const QString& family) { return QFontDatabase::isScalable(family); }

// `families` without the ones Qt finds no font for. A family that is not there costs start-up
// time and gives nothing: named first, it makes Qt sort every installed font against it, once
// for each script in the text, before it takes the next family named; named behind, it stands
// for whatever fontconfig offers in its place when a character is missing from the fonts
// before it.
QStringList WithoutMissing(const QStringList& families) {
    QStringList found;
    for (const QString& family : families) {
        if (Found(family)) found << family;
    }
    return found;
}

// The families SongFont names, and whether any of them is installed: the ones installed, or
// all of them where none is, for Qt to resolve as it always has. Looked up once: every control
// asks for them.
struct SongFamilies {
    QStringList families;
    bool installed = false;
};
const SongFamilies& Families() {
    static const SongFamilies kFamilies = [] {
        const QStringList all = AllSongFamilies();
        const QStringList found = WithoutMissing(all);
        return found.isEmpty() ? SongFamilies{all, false} : SongFamilies{found, true};
    }();
    return kFamilies;
}

}  // namespace

QFont SongFont(double points) {
    QFont font;
    font.setFamilies(Families().families);
    font.setStyleHint(QFont::Serif);
    if (points > 0) {
        font.setPointSizeF(points);
    }
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

int InkLift(const QFont& font, const QString& sample) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(sample);  // from the baseline, y downwards
    const qreal inkMiddle = (ink.top() + ink.bottom()) / 2;
    const qreal lineMiddle = (metrics.descent() - metrics.ascent()) / 2;
    return qMax(0, qRound(inkMiddle - lineMiddle));
}

void KeepSimplifiedForms() {
    // HarfBuzz comes with Qt's GUI library, already loaded; found by name, it needs no headers
    // of its own to build. Its answer is kept for the run.
    using DefaultLanguage = const void* (*)();
    if (auto* language =
            reinterpret_cast<DefaultLanguage>(dlsym(RTLD_DEFAULT, "hb_language_get_default"))) {
        language();
    }
}

std::string MissingFontMessage() {
    if (Families().installed) return {};
    // Another font may still draw the Han characters, in its own forms and style.
    const bool boxes = QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
    return std::string(
               "zelmo: no Simplified Chinese font is installed, so the window shows its "
               "Chinese text ") +
           (boxes ? "as empty boxes" : "in whatever font has it") +
           "; it opens all the same. Install the package " ZELMO_FONT_PACKAGE ".\n";
}
