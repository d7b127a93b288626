#include "document/CardFile.h"

#include "document/CQuindleDoc.h"
#include "document/CardLayout.h"
#include "document/CardSnapshot.h"
#include "elements/ElementFactory.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/CommandGuard.h"
#include "platform/LocalFiles.h"

#include <QBuffer>
#include <QFile>

namespace {

const QString kHeader1 = QStringLiteral("Greeting Cards");
const QString kHeader2 = QStringLiteral("Quenlow Systems");
const QString kHeader3 = QStringLiteral("mrtc");

int versionOf(const QString& text)
{
    const QString v = text.trimmed();
    if (v == QLatin1String("3.0.0"))
        return CardVersion::kCurrent;
    if (v == QLatin1String("2.0.0"))
        return CardVersion::k200;
    return CardVersion::kOldest;
}

void writeCard(QIODevice& device, const QList<ElementPtr>& elements,
               const std::array<QRgb, CQuindleDoc::kSectionCount>& background, int width, int height,
               int fold)
{
    Archive ar(device, Archive::Mode::Store);
    ar.WriteString(kHeader1);
    ar.WriteString(kHeader2);
    ar.WriteString(kHeader3);
    ar.WriteString(CardFile::kCurrentVersion);
    CardFile::WriteElements(ar, elements);
    for (QRgb c : background)
        ar.WriteColor(c);
    ar.WriteInt(width);
    ar.WriteInt(height);
    ar.WriteInt(fold);
    ar.Close();
}

// The oldest files store no fold type: it follows from the section height.
int foldOfOldest(qint32 height)
{
    return height == CQuindleDoc::kDefaultSectionHeight
               ? FoldQuarterSide
               : (height == CQuindleDoc::kDefaultSectionWidth ? FoldQuarterTop : FoldHalfSide);
}

// Sections lie within the sheets the program offers (1 to 25 inches); a
// size beyond them can only come from a damaged file.
bool isPossibleLayout(qint32 width, qint32 height, qint32 fold)
{
    using CardLayout::kLargestSection, CardLayout::kSmallestSection;
    return width >= kSmallestSection && height >= kSmallestSection && width <= kLargestSection &&
           height <= kLargestSection && CardLayout::IsValidFoldType(fold);
}

// The header is four short strings; one longer than this is no card's.
constexpr qint64 kLongestHeader = 4096;
// What follows the element list: four colours, (before 3.0.0) a spare int,
// the section width and height and (from 2.0.0) the fold type.
constexpr qint64 kColoursSize = 4 * 4;
constexpr qint64 kElementCountSize = 2;

void readCardFields(Archive& ar, CQuindleDoc& doc)
{
    std::array<QRgb, CQuindleDoc::kSectionCount> colours;
    for (QRgb& c : colours)
        c = ar.ReadColor();
    if (ar.version < CardVersion::kCurrent)
        ar.ReadInt(); // a field older versions kept and nothing uses
    const qint32 width = ar.ReadInt();
    const qint32 height = ar.ReadInt();
    qint32 fold;
    if (ar.version == CardVersion::kCurrent || ar.version == CardVersion::k200)
        fold = ar.ReadInt();
    else
        fold = foldOfOldest(height);
    if (!isPossibleLayout(width, height, fold))
        throw ArchiveError("impossible section size or unknown fold type");
    doc.m_background = colours;
    doc.SetSectionSize(width, height);
    doc.SetFoldType(fold);
}

template <class Card> FileOutcome writeFile(const QString& path, const Card& card)
{
    QString why;
    const bool written = AtomicFile::Write(
        path,
        [&card](QFileDevice& file, QString& reason) {
            try {
                CardFile::WriteStream(file, card);
                return true;
            } catch (const std::exception& e) {
                reason = QString::fromUtf8(e.what());
                return false;
            }
        },
        &why);
    return written ? FileOutcome::Wrote(path)
                   : FileOutcome::Failure(FileOutcome::Reason::CannotWrite, path, why);
}

} // namespace

namespace CardFile {

void WriteElements(Archive& ar, const QList<ElementPtr>& elements)
{
    ar.WriteCount(quint64(elements.size()));
    for (const ElementPtr& e : elements) {
        ar.WriteObjectTag(QByteArray(e->ClassName()));
        e->Serialize(ar);
    }
}

void ReadElements(Archive& ar, QList<ElementPtr>& into)
{
    const quint64 count = ar.ReadCount();
    for (quint64 i = 0; i < count; ++i) {
        const Archive::ObjectTag tag = ar.ReadObjectTag();
        if (tag.kind == Archive::ObjectTag::Kind::Null)
            continue; // an empty entry carries no element
        // The writer names every element once. A list that names one again
        // would keep one element at two places (a nudge would move it twice,
        // a save write it twice, and a small file grow without bound), and a
        // reference to a class is no element at all: either is damage.
        if (tag.kind == Archive::ObjectTag::Kind::Reference)
            throw ArchiveError("an element list naming an object again");
        ElementPtr e = ElementFactory::CreateByClassName(tag.className);
        if (!e)
            throw ArchiveError("unknown class");
        e->Serialize(ar);
        e->m_kind = ElementFactory::KindOfClass(tag.className);
        into.append(e);
    }
}

void WriteStream(QIODevice& device, const CQuindleDoc& doc)
{
    writeCard(device, doc.Elements(), doc.m_background, doc.SectionWidth(), doc.SectionHeight(),
              doc.FoldType());
}

void WriteStream(QIODevice& device, const CardSnapshot& card)
{
    writeCard(device, card.elements, card.background, card.sectionWidth, card.sectionHeight, card.foldType);
}

FileOutcome ReadStream(QIODevice& device, CQuindleDoc& doc)
{
    doc.ResetContent();
    Archive ar(device, Archive::Mode::Load);
    FileOutcome outcome;
    QList<ElementPtr> elements = doc.Elements();
    bool ours = false, layoutRead = false;
    try {
        const QString first = ar.ReadString();
        const QString second = ar.ReadString();
        const QString third = ar.ReadString();
        const QString versionText = ar.ReadString();
        ours = first == kHeader1 && second == kHeader2 && third == kHeader3;
        ar.version = versionOf(versionText);
        if (ar.version != CardVersion::kCurrent)
            outcome.warnings << FileOutcome::Warning::EarlierVersion;
        ReadElements(ar, elements);
        doc.SetElements(elements);
        readCardFields(ar, doc);
        layoutRead = true;
    } catch (...) {
        // Whatever stopped the reading (the end of the stream, a malformed
        // value, memory), the card keeps what was read before it.
        outcome.status = FileOutcome::Status::Failed;
        outcome.reason = FileOutcome::Reason::Damaged;
        doc.SetElements(elements);
        // A card's own file that ended early: its elements lie where its
        // real layout put them, which the default one does not tell. Any
        // other file is no card at all, and has no layout to lose.
        if (ours && !layoutRead)
            outcome.warnings << FileOutcome::Warning::LayoutLost;
    }
    doc.UpdateAllViews();
    return outcome;
}

FileOutcome Read(const QString& path, CQuindleDoc& doc)
{
    QFile file;
    QString why;
    if (!LocalFiles::OpenRegularFile(file, path, &why))
        return FileOutcome::Failure(FileOutcome::Reason::CannotOpen, path, why);
    FileOutcome outcome = ReadStream(file, doc);
    outcome.file = path;
    return outcome;
}

QList<Prompt::Message> Messages(const FileOutcome& read)
{
    QList<Prompt::Message> messages;
    if (read.has(FileOutcome::Warning::EarlierVersion))
        messages.append({kEarlierVersionMessage, Prompt::Icon::Warning});
    if (read.reason == FileOutcome::Reason::Damaged) {
        messages.append({read.has(FileOutcome::Warning::LayoutLost)
                             ? kUnexpectedErrorText + QStringLiteral("\n\n") + kLayoutLostText
                             : kUnexpectedErrorText,
                         Prompt::Icon::Error});
    }
    return messages;
}

std::optional<Layout> ReadLayoutStream(QIODevice& device)
{
    if (device.isSequential())
        return std::nullopt;
    const qint64 size = device.size();
    try {
        QBuffer head;
        head.setData(device.read(kLongestHeader));
        head.open(QIODevice::ReadOnly);
        Archive ar(head, Archive::Mode::Load);
        for (int i = 0; i < 3; ++i)
            ar.ReadString();
        const int version = versionOf(ar.ReadString());
        const qint64 headerSize = head.size() - ar.Remaining();

        const bool withFold = version == CardVersion::kCurrent || version == CardVersion::k200;
        const qint64 tailSize = withFold ? 12 : 8;
        const qint64 fieldsSize = kColoursSize + (version < CardVersion::kCurrent ? 4 : 0) + tailSize;
        if (size < headerSize + kElementCountSize + fieldsSize || !device.seek(size - tailSize))
            return std::nullopt;
        QBuffer tail;
        tail.setData(device.read(tailSize));
        tail.open(QIODevice::ReadOnly);
        Archive fields(tail, Archive::Mode::Load);
        const qint32 width = fields.ReadInt();
        const qint32 height = fields.ReadInt();
        const qint32 fold = withFold ? fields.ReadInt() : foldOfOldest(height);
        if (!isPossibleLayout(width, height, fold))
            return std::nullopt;
        return Layout{width, height, fold};
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

std::optional<Layout> ReadLayout(const QString& path)
{
    QFile file;
    if (!LocalFiles::OpenRegularFile(file, path))
        return std::nullopt;
    return ReadLayoutStream(file);
}

FileOutcome Write(const QString& path, const CQuindleDoc& doc)
{
    return writeFile(path, doc);
}

FileOutcome Write(const QString& path, const CardSnapshot& card)
{
    return writeFile(path, card);
}

QByteArray EncodeElements(const QList<ElementPtr>& elements)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        Archive ar(buffer, Archive::Mode::Store);
        WriteElements(ar, elements);
        ar.Close();
    }
    return bytes;
}

bool DecodeElements(const QByteArray& bytes, QList<ElementPtr>& elements)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Archive ar(buffer, Archive::Mode::Load);
    try {
        ReadElements(ar, elements);
    } catch (...) {
        return false;
    }
    return true;
}

} // namespace CardFile
