// Picture files dropped on the page from a file manager: inserted where they
// land. A drop with no picture in it (a card file) is left to the window,
// which opens cards.
#include "picture/PictureImport.h"
#include "view/CQuindleView.h"
#include "view/ViewHost.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

struct DroppedFiles
{
    QStringList pictures;
    QStringList others;
};

DroppedFiles droppedFiles(const QMimeData* data)
{
    DroppedFiles files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        (PictureImport::IsAcceptedFile(path) ? files.pictures : files.others).append(path);
    }
    return files;
}

// Files are copied in, never moved: a file manager told the drop moved its
// file may remove it.
void acceptAsCopy(QDropEvent* event)
{
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

} // namespace

void CQuindleView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CQuindleView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFiles(event->mimeData()).pictures.isEmpty())
        event->ignore();
    else
        acceptAsCopy(event);
}

void CQuindleView::dropEvent(QDropEvent* event)
{
    const DroppedFiles files = droppedFiles(event->mimeData());
    if (files.pictures.isEmpty()) {
        event->ignore();
        return;
    }
    acceptAsCopy(event);
    Q_EMIT picturesDropped(files.pictures, ScreenToCard(event->position().toPoint()));
    if (!files.others.isEmpty() && m_host)
        m_host->OpenFiles(files.others);
}
