/*
 * Appends an incremental update that rewrites the document catalogue with one more entry. The last
 * trailer gives the catalogue's object number, the object count, the info object and the previous
 * cross-reference offset. The catalogue is then written again under the same number, followed by a
 * one-entry cross-reference section and a trailer whose /Prev links back to the old one.
 */
#include "platform/draw/PdfCatalogUpdate.h"

#include <QRegularExpression>

namespace {

QByteArray match(const QByteArray& text, const QString& pattern, qsizetype from = 0) {
    const QRegularExpression expression(pattern);
    // Going through Latin-1 maps each byte to one character, so a captured group comes back as the
    // same bytes.
    const QRegularExpressionMatch found = expression.match(QString::fromLatin1(text), from);
    return found.hasMatch() ? found.captured(1).toLatin1() : QByteArray();
}

} // namespace

QByteArray withCatalogEntry(const QByteArray& pdf, const QByteArray& entry) {
    // Only the last trailer is read, which belongs to the latest update when the file has been
    // updated before.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt);
    const QByteArray root = match(trailer, QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    const QByteArray size = match(trailer, QStringLiteral("/Size\\s+(\\d+)"));
    const QByteArray info = match(trailer, QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    const QByteArray previous = match(trailer, QStringLiteral("startxref\\s+(\\d+)"));
    // /Info is optional and is carried over only when present; without the other three values
    // nothing can be appended.
    if (root.isEmpty() || size.isEmpty() || previous.isEmpty())
        return pdf;
    // The catalogue as written: its dictionary, to be written again with the entry added.
    const QByteArray head = "\n" + root + " 0 obj";
    const qsizetype objectAt = pdf.indexOf(head);
    const qsizetype endAt = objectAt < 0 ? -1 : pdf.indexOf("endobj", objectAt);
    if (endAt < 0)
        return pdf;
    QByteArray catalog = pdf.mid(objectAt + head.size(), endAt - objectAt - head.size()).trimmed();
    // Inserting before the last ">>" puts the entry in the outer dictionary, even when nested
    // dictionaries come earlier in it.
    const qsizetype close = catalog.lastIndexOf(">>");
    if (!catalog.startsWith("<<") || close < 0)
        return pdf;
    catalog.insert(close, entry + '\n');

    QByteArray updated = pdf;
    if (!updated.endsWith('\n'))
        updated += '\n';
    const qsizetype newObjectAt = updated.size();
    updated += root + " 0 obj\n" + catalog + "\nendobj\n";
    const qsizetype xrefAt = updated.size();
    updated +=
        "xref\n" + root + " 1\n" + QByteArray::number(newObjectAt).rightJustified(10, '0') + " 00000 n \n";
    // /Size is unchanged, since the update reuses the catalogue's number rather than adding an
    // object.
    updated += "trailer\n<<\n/Size " + size + "\n/Root " + root + " 0 R\n";
    if (!info.isEmpty())
        updated += "/Info " + info + " 0 R\n";
    updated += "/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return updated;
}
