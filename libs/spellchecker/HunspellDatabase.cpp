#include "HunspellDatabase.h"

#include "platform/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <hunspell.hxx>
#include <optional>
#include <stdexcept>

namespace {

constexpr auto kPreferred = "en_US";
constexpr auto kPointerFile = "dictionary.conf";
// A dictionary or word list larger than this is not a dictionary.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

// The pointer file holds two lines.
constexpr qint64 kLargestPointerFile = 64 * 1024;

bool pairIn(const QDir& dir, const QString& name, std::pair<QString, QString>& found)
{
    const QString aff = dir.filePath(name + QStringLiteral(".aff"));
    const QString dic = dir.filePath(name + QStringLiteral(".dic"));
    // Only regular files: Hunspell would wait for ever on a pipe.
    if (!QFileInfo(aff).isFile() || !QFileInfo(dic).isFile())
        return false;
    found = {aff, dic};
    return true;
}

// The folder's own dictionary: en_US when it has one, else the first pair by name.
bool ownDictionary(const QDir& dir, std::pair<QString, QString>& found)
{
    if (pairIn(dir, QString::fromLatin1(kPreferred), found))
        return true;
    for (const QString& aff : dir.entryList({QStringLiteral("*.aff")}, QDir::Files, QDir::Name)) {
        if (pairIn(dir, QFileInfo(aff).completeBaseName(), found))
            return true;
    }
    return false;
}

} // namespace

namespace NsSemSDK {

std::pair<QString, QString> HunspellDatabase::FindDictionary(const QString& folder)
{
    const QDir dir(folder);
    std::pair<QString, QString> found;
    if (ownDictionary(dir, found))
        return found;

    // The folder may name a dictionary installed elsewhere:
    //   name=en_US
    //   folder=/usr/share/hunspell
    const std::optional<QByteArray> pointer =
        LocalFiles::ReadRegularFile(dir.filePath(QString::fromLatin1(kPointerFile)), kLargestPointerFile);
    if (!pointer)
        return {};
    QString name = QString::fromLatin1(kPreferred);
    QStringList folders;
    for (const QString& raw : QString::fromUtf8(*pointer).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("name") && !value.isEmpty())
            name = value;
        else if (key == QLatin1String("folder") && !value.isEmpty())
            folders << QDir(folder).absoluteFilePath(value);
    }
    for (const QString& f : folders) {
        if (pairIn(QDir(f), name, found))
            return found;
    }
    return {};
}

HunspellDatabase::HunspellDatabase(const QString& affix, const QString& words, const QString& userDictionary)
    : m_userDictionary(userDictionary)
{
    // Hunspell does not say whether it could read its files: make sure it
    // can, and that they are files it reads to their end (it would wait for
    // ever on a pipe, and never end on a device).
    for (const QString& path : {affix, words}) {
        QFile file;
        if (!LocalFiles::OpenRegularFile(file, path) || file.size() > kLargestFile)
            throw std::runtime_error(QStringLiteral("The dictionary file %1 could not be read.")
                                         .arg(QDir::toNativeSeparators(path))
                                         .toStdString());
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affix).constData(),
                                            QFile::encodeName(words).constData());
    const QByteArray encoding = QByteArray(m_hunspell->get_dict_encoding().c_str()).toUpper();
    m_utf8 = encoding == "UTF-8" || encoding == "UTF8";
    // The words the user taught, one a line; a file that cannot be read
    // (or is no file) teaches nothing.
    const std::optional<QByteArray> learned =
        m_userDictionary.isEmpty() ? std::nullopt
                                   : LocalFiles::ReadRegularFile(m_userDictionary, kLargestFile);
    if (learned) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(*learned);
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            const QString word = line.section(QLatin1Char('\t'), 0, 0).trimmed();
            bool ok = false;
            const std::string encoded = encode(word, &ok);
            if (ok && !word.isEmpty())
                m_hunspell->add(encoded);
        }
    }
}

HunspellDatabase::~HunspellDatabase() = default;

std::string HunspellDatabase::encode(const QString& word, bool* ok) const
{
    *ok = true;
    if (m_utf8)
        return word.toStdString();
    // The other dictionaries Debian ships are in ISO 8859-1; a character
    // outside it cannot be in such a dictionary.
    for (QChar c : word) {
        if (c.unicode() > 0xFF)
            *ok = false;
    }
    return word.toLatin1().toStdString();
}

QString HunspellDatabase::decode(const std::string& word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool HunspellDatabase::Knows(const QString& word)
{
    bool ok = false;
    const std::string encoded = encode(word, &ok);
    return ok && m_hunspell->spell(encoded);
}

QStringList HunspellDatabase::Suggest(const QString& word)
{
    bool ok = false;
    const std::string encoded = encode(word, &ok);
    QStringList list;
    if (!ok)
        return list;
    for (const std::string& s : m_hunspell->suggest(encoded))
        list << decode(s);
    return list;
}

bool HunspellDatabase::Learn(const QString& word)
{
    bool ok = false;
    const std::string encoded = encode(word, &ok);
    if (ok)
        m_hunspell->add(encoded);
    if (m_userDictionary.isEmpty() || !QDir().mkpath(QFileInfo(m_userDictionary).absolutePath()))
        return false;
    QFile file;
    if (!LocalFiles::AppendToRegularFile(file, m_userDictionary))
        return false;
    const QByteArray line = QStringLiteral("\n%1\t100").arg(word).toUtf8();
    return file.write(line) == line.size();
}

} // namespace NsSemSDK
