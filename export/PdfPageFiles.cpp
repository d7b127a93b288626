#include "export/PdfPageFiles.h"

#include "platform/LocalFiles.h"

#include <QDir>
#include <QFile>

namespace {
const QString kBaseName = QStringLiteral("imgtmp~pdf");
const QString kExtension = QStringLiteral(".png");
} // namespace

PdfPageFiles::PdfPageFiles()
    : m_folder(std::make_unique<QTemporaryDir>(
          QDir(LocalFiles::TemporaryFolder()).filePath(QStringLiteral("greeting-pdf-XXXXXX"))))
{
}

PdfPageFiles::~PdfPageFiles()
{
    remove();
}

bool PdfPageFiles::isValid() const
{
    return m_folder && m_folder->isValid();
}

QString PdfPageFiles::folder() const
{
    return isValid() ? m_folder->path() : QString();
}

QString PdfPageFiles::basePath() const
{
    return isValid() ? m_folder->filePath(kBaseName) : QString();
}

QString PdfPageFiles::picturePath() const
{
    return isValid() ? basePath() + kExtension : QString();
}

QString PdfPageFiles::pagePath(int page) const
{
    return isValid() ? basePath() + QString::number(page) + kExtension : QString();
}

void PdfPageFiles::remove()
{
    if (m_folder) {
        m_folder->remove();
        m_folder.reset();
    }
}
