// Copy and paste: the card's own element format, plain text and pictures.
#include "document/CQuindleDoc.h"
#include "document/CardFile.h"
#include "elements/CBtImage.h"
#include "elements/CText.h"
#include "elements/ElementFactory.h"
#include "view/CQuindleView.h"
#include "view/ViewClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <stdexcept>

namespace {

// Where pasted text and pictures land, and how far copies move.
constexpr int kTextCorner = 120;
constexpr int kPictureCorner = 110;
constexpr int kPasteOffset = 10;

} // namespace

void CQuindleView::Copy()
{
    auto* data = new QMimeData;
    data->setData(ViewClipboard::kElementFormat, CardFile::EncodeElements(m_doc.m_selection));
    QApplication::clipboard()->setMimeData(data);
}

void CQuindleView::Paste()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    // The three parts are independent: a clipboard holding several of them
    // pastes each.
    if (data->hasFormat(ViewClipboard::kElementFormat)) {
        const QByteArray bytes = data->data(ViewClipboard::kElementFormat);
        if (bytes.isEmpty())
            return; // announced but not there: nothing else is tried
        PasteElements(bytes);
    }
    if (data->hasText())
        PasteText(data->text());
    if (data->hasImage())
        PasteImage(qvariant_cast<QImage>(data->imageData()));
}

void CQuindleView::PasteElements(const QByteArray& bytes)
{
    QList<ElementPtr> read;
    // Damaged data pastes nothing at all (and tells so), never a part.
    if (!CardFile::DecodeElements(bytes, read))
        throw std::runtime_error("the clipboard's elements could not be read");
    m_doc.PushUndoSnapshot();
    m_doc.ClearSelection();
    for (auto it = read.crbegin(); it != read.crend(); ++it) {
        const ElementPtr& e = *it;
        e->MoveTo(e->GetRect().Offset(kPasteOffset, kPasteOffset));
        e->m_section = m_doc.m_currentSection;
        e->m_kind = ElementFactory::KindOfClass(e->ClassName());
        m_doc.m_elements.append(e);
        m_doc.m_selection.prepend(e);
        m_tracker.Add(e);
    }
    ShowInPanel(m_doc.SelectedCount() == 1 ? m_doc.m_selection.first() : nullptr, false);
    m_doc.UpdateAllViews();
    m_doc.m_drawingTool = Kind::Pointer;
    m_doc.SetModifiedFlag(true);
    RefreshCommands();
}

void CQuindleView::PasteText(const QString& text)
{
    // The box grows with the text: n counts the terminating zero too.
    const int n = int(text.size()) + 1;
    const int e = n * 5 / 2 + 10;
    const int x = e > m_doc.SectionWidth() ? m_doc.SectionWidth() - 10 : e;
    const int y = e > m_doc.SectionHeight() ? m_doc.SectionHeight() - 10 : e;
    auto element = std::make_shared<CText>(QPoint(kTextCorner, kTextCorner), QPoint(x, y));
    element->m_text = text;
    element->m_section = m_doc.m_currentSection;
    m_doc.m_elements.append(element);
    m_doc.UpdateAllViews();
    m_doc.m_drawingTool = Kind::Pointer;
    m_doc.SetModifiedFlag(true);
    RefreshCommands();
}

void CQuindleView::PasteImage(const QImage& image)
{
    if (image.isNull())
        return;
    auto element = std::make_shared<CBtImage>(QPoint(kPictureCorner, kPictureCorner), image,
                                              m_doc.SectionWidth(), m_doc.SectionHeight(), true);
    element->m_section = m_doc.m_currentSection;
    m_doc.PushUndoSnapshot();
    m_doc.m_elements.append(element);
    m_doc.m_selection.clear();
    m_doc.m_drawingTool = Kind::Pointer;
    m_doc.UpdateAllViews(element.get());
    m_doc.SetModifiedFlag(true);
    RefreshCommands();
}
