#include "export/EmailPicture.h"

#include "document/CQuindleDoc.h"
#include "export/SectionRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace EmailPicture {

bool IsValid(int arrangement)
{
    return arrangement >= AcrossAndDown && arrangement <= BackPage;
}

QSize PictureSize(int arrangement, int w, int h)
{
    switch (arrangement) {
    case AcrossAndDown:
    case DownAndAcross:
        return QSize(2 * w, 2 * h);
    case StackHorizontal:
        return QSize(4 * w, h);
    case StackVertical:
        return QSize(w, 4 * h);
    default:
        return QSize(w, h);
    }
}

QList<Place> Places(int arrangement, int w, int h, int currentSection)
{
    switch (arrangement) {
    case AcrossAndDown:
        return {{1, {0, 0}}, {2, {w, 0}}, {3, {0, h}}, {4, {w, h}}};
    case DownAndAcross:
        return {{1, {0, 0}}, {3, {w, 0}}, {2, {0, h}}, {4, {w, h}}};
    case StackHorizontal:
        return {{1, {0, 0}}, {2, {w, 0}}, {3, {2 * w, 0}}, {4, {3 * w, 0}}};
    case StackVertical:
        return {{1, {0, 0}}, {2, {0, h}}, {3, {0, 2 * h}}, {4, {0, 3 * h}}};
    case CurrentPage:
        return {{std::clamp(currentSection, 1, 4), {0, 0}}};
    case FrontPage:
    case InsidePage1:
    case InsidePage2:
    case BackPage:
        return {{arrangement - FrontPage + 1, {0, 0}}};
    default:
        return {};
    }
}

QImage Compose(const CQuindleDoc& doc, int arrangement, float k)
{
    const int w = std::max(int(std::trunc(double(doc.SectionWidth()) * k)), 1);
    const int h = std::max(int(std::trunc(double(doc.SectionHeight()) * k)), 1);
    QImage picture(PictureSize(arrangement, w, h), QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (const Place& p : Places(arrangement, w, h, doc.m_currentSection))
        painter.drawImage(p.at, SectionRenderer::RenderSection(doc, p.section, k));
    return picture;
}

FileOutcome Write(const CQuindleDoc& doc, const QString& path, int arrangement)
{
    return PictureWriter::Write(path, Compose(doc, arrangement));
}

} // namespace EmailPicture
