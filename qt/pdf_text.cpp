#include "pdf_text.h"

#include <QFile>
#include <QRawFont>

#include "fonts.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Rewrites the four hex digits at `at` (a UTF-16 code unit of the map's target) when they
// name a code point that stands for another.
bool MendCode(QByteArray& pdf, qsizetype at, const QHash<char16_t, char16_t>& map) {
    char32_t code = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const int digit = HexValue(pdf[at + i]);
        if (digit < 0) return false;
        code = code << 4 | static_cast<char32_t>(digit);
    }
    const auto found = map.find(static_cast<char16_t>(code));
    if (found == map.end()) return false;
    const QByteArray digits = QByteArray::number(*found, 16).toUpper();
    if (digits.size() != 4) return false;
    pdf.replace(at, 4, digits);
    return true;
}

// Where the digits of each four-digit <XXXX> token between `from` and `end` start.
QList<qsizetype> Tokens(const QByteArray& pdf, qsizetype from, qsizetype end) {
    QList<qsizetype> tokens;
    for (qsizetype i = pdf.indexOf('<', from); i >= 0 && i < end; i = pdf.indexOf('<', i + 1)) {
        const qsizetype close = pdf.indexOf('>', i);
        if (close < 0 || close > end) break;
        if (close - i == 5) tokens.append(i + 1);
    }
    return tokens;
}

}  // namespace

QHash<char16_t, char16_t> CopiedTextMap(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font);
    // The glyph of every code point of the basic plane, as the writer looks them up.
    QString plane;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) plane += QChar(c);
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(plane);
    QHash<quint32, char16_t> written;  // the code point the writer gives each glyph
    for (qsizetype i = 0; i < glyphs.size() && i < plane.size(); ++i) {
        if (glyphs[i] != 0 && !written.contains(glyphs[i])) {
            written.insert(glyphs[i], plane[i].unicode());
        }
    }
    QHash<char16_t, char16_t> map;
    for (QChar c : text) {
        const QList<quint32> own = raw.glyphIndexesForString(QString(c));
        if (own.size() != 1) continue;
        const auto found = written.find(own[0]);
        if (found != written.end() && *found != c.unicode()) map.insert(*found, c.unicode());
    }
    return map;
}

bool MendCopiedText(QByteArray& pdf, const QHash<char16_t, char16_t>& map) {
    bool changed = false;
    for (qsizetype cmap = pdf.indexOf("begincmap"); cmap >= 0;
         cmap = pdf.indexOf("begincmap", cmap)) {
        const qsizetype mapEnd = pdf.indexOf("endcmap", cmap);
        if (mapEnd < 0) break;
        enum { None, Chars, Ranges } block = None;
        for (qsizetype line = cmap; line < mapEnd;) {
            qsizetype lineEnd = pdf.indexOf('\n', line);
            if (lineEnd < 0 || lineEnd > mapEnd) lineEnd = mapEnd;
            const QByteArray text = pdf.mid(line, lineEnd - line).trimmed();
            if (text.endsWith("beginbfchar")) {
                block = Chars;
            } else if (text.endsWith("beginbfrange")) {
                block = Ranges;
            } else if (text == "endbfchar" || text == "endbfrange") {
                block = None;
            } else if (block != None) {
                const QList<qsizetype> tokens = Tokens(pdf, line, lineEnd);
                const qsizetype bracket = pdf.indexOf('[', line);
                if (block == Chars && tokens.size() == 2) {
                    changed |= MendCode(pdf, tokens[1], map);
                } else if (block == Ranges && bracket >= 0 && bracket < lineEnd) {
                    // A list of targets, one for each code of the range.
                    for (qsizetype token : tokens) {
                        if (token > bracket) changed |= MendCode(pdf, token, map);
                    }
                } else if (block == Ranges && tokens.size() == 3 &&
                           pdf.mid(tokens[0], 4) == pdf.mid(tokens[1], 4)) {
                    // A range of one code; a longer one runs on from its first target.
                    changed |= MendCode(pdf, tokens[2], map);
                }
            }
            line = lineEnd + 1;
        }
        cmap = mapEnd;
    }
    return changed;
}

bool MendCopiedTextInFile(const QString& path, const QString& text) {
    QFile file(path);
    // A device or a pipe (a print to file into /dev/zero) cannot be read back: it would give
    // bytes until memory ran out, or wait for ever.
    if (!file.open(QIODevice::ReadWrite) || file.isSequential()) return false;
    QByteArray pdf = file.readAll();
    if (!MendCopiedText(pdf, CopiedTextMap(SongFont(12), text))) return true;
    return file.seek(0) && file.write(pdf) == pdf.size() && file.flush();
}
