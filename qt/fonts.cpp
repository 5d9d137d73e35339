#include "fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace {

// Debian's Song (Ming) style Simplified Chinese fonts, best first (fonts-noto-cjk,
// fonts-arphic-uming, fonts-arphic-gbsn00lp).
const QStringList kSongFallbacks = {QStringLiteral("Noto Serif CJK SC"),
                                    QStringLiteral("AR PL UMing CN"),
                                    QStringLiteral("AR PL SungtiL GB")};

// Sans Simplified Chinese fonts: the last resort for Song. Naming them keeps Han characters in
// their Simplified forms whatever the locale; left to fontconfig, a C locale picks the Japanese
// forms.
const QStringList kSansFallbacks = {QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("WenQuanYi Zen Hei"),
                                    QStringLiteral("WenQuanYi Micro Hei")};

// Whether Qt finds a font by `family`, under its own name or under another of its names (a
// localized one, such as 宋体 for SimSun). isScalable() looks under both, and every Chinese font
// named here is scalable.
bool Found(const QString& family) { return QFontDatabase::isScalable(family); }

// `families` without the ones Qt finds no font for; whole if it finds none, for Qt to resolve
// as it always has. A family that is not there costs start-up time and gives nothing: named
// first, it makes Qt sort every installed font against it, once for each script in the text,
// before it takes the next family named; named behind, it stands for whatever fontconfig offers
// in its place when a character is missing from the fonts before it.
QStringList WithoutMissing(const QStringList& families) {
    QStringList found;
    for (const QString& family : families) {
        if (Found(family)) found << family;
    }
    return found.isEmpty() ? families : found;
}

}  // namespace

QFont SongFont(double points) {
    // Looked up once: every control asks for it.
    static const QStringList kSongFamilies =
        WithoutMissing(QStringList{QStringLiteral("宋体")} + kSongFallbacks + kSansFallbacks);
    QFont font;
    font.setFamilies(kSongFamilies);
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
