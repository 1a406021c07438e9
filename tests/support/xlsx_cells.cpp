/*
 * Reads the cell texts of an .xlsx workbook held in memory. zipMember finds one member through the
 * zip's central directory and returns it either stored or inflated with zlib. xlsxSheetRows calls
 * it twice: once for the shared strings table, then for the chosen sheet's XML, which it walks
 * element by element. columnOf turns each cell reference into a column index; shared-string cells
 * are looked up by index, and each row is padded with empty texts up to the highest column it
 * fills.
 */
#include "support/xlsx_cells.h"

#include <QMap>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstdint>
#include <optional>

namespace stocura::testing {

namespace {
// Reads `size` bytes from `at` as a little-endian number, the byte order of zip headers: bytes
// 0x34 0x12 with size 2 give 0x1234. Callers must keep at+size inside `bytes`.
std::uint32_t little(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// One member of the zip, inflated; none when absent or unreadable.
std::optional<QByteArray> zipMember(const QByteArray& zip, const QString& wanted) {
    // Searches from the end for the end-of-central-directory record, which follows all entries. It
    // must have its 22 fixed bytes in range.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size()) return std::nullopt;
    // The entry count and the central directory's start offset, both read from that end record.
    const std::uint32_t entries = little(zip, end + 10, 2);
    qsizetype at = little(zip, end + 16, 4);
    for (std::uint32_t n = 0; n < entries; ++n) {
        // An entry that runs past the data or lacks the central header signature ends the whole
        // lookup instead of being skipped.
        if (at + 46 > zip.size() || little(zip, at, 4) != 0x02014b50) return std::nullopt;
        const std::uint32_t method = little(zip, at + 10, 2);
        const std::uint32_t packed = little(zip, at + 20, 4);
        const std::uint32_t size = little(zip, at + 24, 4);
        const std::uint32_t nameLength = little(zip, at + 28, 2);
        const std::uint32_t extraLength = little(zip, at + 30, 2);
        const std::uint32_t commentLength = little(zip, at + 32, 2);
        const std::uint32_t local = little(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // Moves past the variable-length name, extra field and comment before the name test, so a
        // non-matching entry still leaves `at` on the next one.
        at += 46 + nameLength + extraLength + commentLength;
        if (name != wanted) continue;
        if (local + 30 > static_cast<std::uint32_t>(zip.size())) return std::nullopt;
        // The data starts after the local header, whose own name and extra lengths are read here
        // because they need not equal those in the central directory.
        const qsizetype data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
        const QByteArray stored = zip.mid(data, packed);
        // Method 0 is stored as is and 8 is deflate; any other method yields none.
        if (method == 0) return stored;
        if (method != 8) return std::nullopt;
        // The output is sized from the directory's uncompressed size, so one inflate call with
        // Z_FINISH must fill it. Negative window bits select raw deflate without a zlib header,
        // which is how zip stores data.
        QByteArray out(static_cast<qsizetype>(size), '\0');
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
        stream.avail_in = static_cast<uInt>(stored.size());
        stream.next_out = reinterpret_cast<Bytef*>(out.data());
        stream.avail_out = static_cast<uInt>(out.size());
        const int result = inflate(&stream, Z_FINISH);
        inflateEnd(&stream);
        // Any result but a finished stream, such as truncated input or a buffer that is too small,
        // yields none.
        if (result != Z_STREAM_END) return std::nullopt;
        return out;
    }
    // Reached when no entry carries the wanted name.
    return std::nullopt;
}

// "C12" -> 2 (columns from 0).
int columnOf(const QString& reference) {
    // Letters are read as base 26 with A=1 up to the first non-letter. "C12" gives 3, so 2; "AB7"
    // gives 1*26+2=28, so 27. A reference without letters gives -1.
    int column = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}
}  // namespace

QList<QStringList> xlsxSheetRows(const QByteArray& workbook, int sheet) {
    QStringList shared;
    // Each si element opens a new shared string, and every t inside it is appended, so rich-text
    // runs join into one text. A workbook without this member leaves the list empty.
    if (const auto strings = zipMember(workbook, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("si"))
                shared << QString();
            else if (xml.name() == QLatin1String("t") && !shared.isEmpty())
                shared.last() += xml.readElementText();
        }
    }
    const auto sheetXml = zipMember(workbook, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
    if (!sheetXml) return {};
    QList<QStringList> rows;
    QXmlStreamReader xml(*sheetXml);
    // These carry the current c element's column and t attribute to the v or t element inside it.
    // The column stays -1 until a cell has been seen.
    int column = -1;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        // Rows are appended in the order the XML lists them, so a row the sheet leaves out gets no
        // entry.
        if (xml.name() == QLatin1String("row")) {
            rows << QStringList();
        } else if (xml.name() == QLatin1String("c") && !rows.isEmpty()) {
            column = columnOf(xml.attributes().value(QLatin1String("r")).toString());
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if ((xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) && column >= 0) {
            QString text = xml.readElementText();
            // With type "s" the value is an index into the shared strings, and an index out of
            // range gives an empty text. Inline strings and plain values keep their own text.
            if (type == QLatin1String("s")) text = shared.value(text.toInt());
            QStringList& row = rows.last();
            while (row.size() <= column) row << QString();
            row[column] = text;
        }
    }
    return rows;
}

}  // namespace stocura::testing
