// Rewriting a PDF file of Qt's writer smaller: what is the same is kept
// once, what nothing refers to goes, and the file stays whole.
#include "PdfTools.h"
#include "TestSupport.h"
#include "export/PdfCompactor.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A file of the given objects (numbered from 1), laid out as Qt's writer
// lays out its files.
QByteArray pdfOf(const QList<QByteArray>& objects, const QByteArray& trailer)
{
    // The layout must be exact to the byte, because the compactor refuses a file whose table or
    // lengths do not fit. The header takes 15 bytes, so object 1 starts at offset 15.
    QByteArray pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Noted before the object is added, so the offset is that of the first digit of its
        // number. The place in the list is the number minus one, and references inside the objects
        // rely on that order.
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count is one more than the objects because entry 0, the head of the free list, has no
    // object. Each entry is 20 bytes long: ten digits, a space, five digits, a space, a letter, a
    // space and the line end.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    return pdf + "trailer\n" + trailer + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

// Whether every entry of the cross-reference table finds its object.
bool tableFindsEveryObject(const QByteArray& pdf)
{
    // Ten characters skip the word startxref and its line end.
    const qsizetype xref = pdf.mid(pdf.lastIndexOf("startxref") + 10).trimmed().split('\n')[0].toLongLong();
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines[1].split(' ')[1].toInt();
    for (int n = 1; n < count; ++n) {
        const qsizetype offset = lines[2 + n].left(10).toLongLong();
        if (!pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj"))
            return false;
    }
    // A table with nothing but entry 0 has no object to check and must not pass.
    return count > 1;
}

} // namespace

// Patterns 7 and 9 differ only in the shading they name, and shadings 8 and 11 only in their
// function. They become equal from the bottom up: first 12 joins 10, then 11 joins 8, then 9 joins
// 7. One pass from the top would miss this.
TEST(PdfCompactor, KeepsWhatIsTheSameOnceAndDropsWhatNothingReaches)
{
    // The string holds endobj, a reference, an escaped parenthesis and the word stream, so reading
    // the stream by such words instead of by its length would cut or change it.
    const QByteArray content = "BT /F1 12 Tf (endobj 9 0 R \\) stream) Tj ET";
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",                                                     // 1
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",                                       // 2
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R\n"
        "/Resources << /Pattern << /P7 7 0 R /P9 9 0 R >> >> >>",                                // 3
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R\n"
        "/Resources << /Pattern << /P7 7 0 R /P9 9 0 R >> >> >>",                                // 4, as 3
        "<< /Length 6 0 R >>\nstream\n" + content + "\nendstream",                               // 5
        QByteArray::number(content.size()),                                                      // 6
        "<< /PatternType 2 /Shading 8 0 R /Matrix [1 0 0 1 0 0] >>",                             // 7
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function 10 0 R >>",        // 8
        "<< /PatternType 2 /Shading 11 0 R /Matrix [1 0 0 1 0 0] >>",                            // 9
        "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >>",                      // 10
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Function 12 0 R >>",        // 11
        "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0 0] /C1 [0 0 1] >>",                      // 12
        "<< /Unused 1 0 R >>",                                                                   // 13
        "<< /Title (a \\) (nested 3 0 R) string) /Creator <FEFF0041> >>",                        // 14
    };
    const QByteArray pdf = pdfOf(objects, "<< /Size 15 /Info 14 0 R /Root 1 0 R >>");
    const QByteArray small = PdfCompactor::Compact(pdf);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_LT(small.size(), pdf.size());
    EXPECT_TRUE(tableFindsEveryObject(small));

    // The pattern, its shading and its function once; pages never merge.
    EXPECT_EQ(small.count("/PatternType"), 1);
    EXPECT_EQ(small.count("/ShadingType"), 1);
    EXPECT_EQ(small.count("/FunctionType"), 1);
    // The space after Page keeps the Pages node out of the count.
    EXPECT_EQ(small.count("/Type /Page "), 2);
    EXPECT_EQ(small.count("/Unused"), 0);
    // Strings and streams as they were, the length in the stream.
    EXPECT_TRUE(small.contains("/Title (a \\) (nested 3 0 R) string)"));
    // With the length written in place, nothing refers to object 6 any more and it goes too.
    EXPECT_TRUE(small.contains("/Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
                               "\nendstream"));
    // Of 14 objects, 6, 9, 11, 12 and 13 go; the size counts entry 0 as well, hence 10.
    EXPECT_TRUE(small.contains("/Size 10 ")); // nine objects are left

    const QString path =
        TestSupport::FreshFolder(QStringLiteral("pdf-compactor")) + QStringLiteral("/small.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(small);
    file.close();
    EXPECT_EQ(PdfTools::Read(path).pages, 2);
}

TEST(PdfCompactor, AFileNotLaidOutAsExpectedIsLeftAlone)
{
    const QByteArray good = pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"},
                                  "<< /Size 3 /Root 1 0 R >>");
    // Shows that this layout is accepted, so the refusals below come from the damage alone.
    ASSERT_FALSE(PdfCompactor::Compact(good).isEmpty());
    QByteArray shifted = good;
    // Byte 20 falls inside the first object's opening line, and all that follows moves by four
    // bytes while the table and startxref keep their old numbers.
    shifted.insert(20, "    "); // every offset of the table now misses its object
    const QByteArray unterminated = pdfOf({"<< /Title (never closed >>"}, "<< /Size 2 /Root 1 0 R >>");
    // No endstream stands 99 bytes after the start of the data, which is only three bytes long.
    QByteArray shortStream = pdfOf({"<< /Length 99 >>\nstream\nabc\nendstream"}, "<< /Size 2 /Root 1 0 R >>");
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a PDF file"), shifted, unterminated, shortStream})
        EXPECT_TRUE(PdfCompactor::Compact(bad).isEmpty()) << bad.left(60).constData();
}
