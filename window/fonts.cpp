#include "fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStringList>

namespace {

// Debian's Song (Ming) style Simplified Chinese fonts, best first (fonts-noto-cjk,
// fonts-arphic-uming, fonts-arphic-gbsn00lp).
const QStringList kSongFallbacks = {QStringLiteral("Noto Serif CJK SC"),
                                    QStringLiteral("AR PL UMing CN"),
                                    QStringLiteral("AR PL SungtiL GB")};

// Sans Simplified Chinese fonts: the last resort for Song, the first for the desktop font.
// Naming them keeps Han characters in their Simplified forms whatever the locale; left to
// fontconfig, a C locale picks the Japanese forms.
const QStringList kSansFallbacks = {QStringLiteral("Noto Sans CJK SC"),
                                    QStringLiteral("WenQuanYi Zen Hei"),
                                    QStringLiteral("WenQuanYi Micro Hei")};

}  // namespace

QFont ChineseFont(Face face, double points) {
    QFont font;
    QStringList families;
    if (face == Face::Song) {
        families << QStringLiteral("宋体") << kSongFallbacks << kSansFallbacks;
        font.setStyleHint(QFont::Serif);
    } else {
        font = QApplication::font();
        families << font.family() << kSansFallbacks;
    }
    font.setFamilies(families);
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
