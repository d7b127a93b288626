// The private messages of the properties panel and the picture tools.
#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "picture/PictureEffect.h"
#include "platform/CommandGuard.h"
#include "view/CQuindleView.h"
#include "view/ViewHost.h"
#include "view/contracts/PropertiesSink.h"

#include <QScopedValueRollback>

namespace {

// One handler per message record.
template <class... Handlers> struct Handle : Handlers...
{
    using Handlers::operator()...;
};
template <class... Handlers> Handle(Handlers...) -> Handle<Handlers...>;

} // namespace

int CQuindleView::SendViewMessage(const ViewMessage::Message& message)
{
    namespace M = ViewMessage;
    const QScopedValueRollback<bool> fromPanel(m_panelWriting, true);
    std::visit(Handle{
                   [this](const M::ApplyProperties& m) { ApplyPanel(m.sliderReleased); },
                   [this](const M::ApplyShadowAll& m) { ApplyShadowToAll(m.shadow); },
                   [this](const M::ApplyPictureEffect& m) { RunPictureEffect(m.params); },
                   [this](const M::PicturePreview& m) { RunPicturePreview(m.step); },
               },
               message);
    return 0;
}

ElementPtr CQuindleView::SelectedElement() const
{
    return m_doc.SelectedCount() == 1 ? m_doc.m_selection.first() : nullptr;
}

void CQuindleView::ApplyPanel(bool sliderReleased)
{
    // The panel writes its pages into the first selected element.
    RunSilently([&] {
        if (m_doc.m_selection.isEmpty())
            return;
        const ElementPtr e = m_doc.m_selection.first();
        m_doc.PushUndoSnapshot(false);
        if (PropertiesSink* panel = m_host ? m_host->PropertiesPanel() : nullptr) {
            if (e->m_kind == Kind::Text)
                panel->ApplyTextProperties(*e);
            else if (e->m_kind == Kind::Line)
                panel->ApplyLineProperties(*e);
            else
                panel->ApplyShapeProperties(*e, e->m_kind == Kind::Picture && sliderReleased);
        }
        m_doc.SetModifiedFlag(true);
        m_doc.UpdateAllViews();
        RefreshCommands();
    });
}

// Every element of every section takes the shadow's colour, opacity and
// offsets; whether each casts one stays as it is. Elements drawn later take
// the same.
void CQuindleView::ApplyShadowToAll(const ShadowSettings& shadow)
{
    for (const ElementPtr& e : m_doc.m_elements) {
        e->m_shadowColor = ColorRef(shadow.shadowColor);
        e->m_shadowOpacity = shadow.shadowOpacity;
        e->m_shadowOffsetX = shadow.shadowOffsetX;
        e->m_shadowOffsetY = shadow.shadowOffsetY;
    }
    m_shadowDefaults = shadow;
    m_shadowDefaultsSet = true;
    // Not an undo step, but the card has changed and must be saved.
    if (!m_doc.m_elements.isEmpty())
        m_doc.SetModifiedFlag(true);
    viewport()->update();
}

QRgb CQuindleView::SectionBackground() const
{
    const int section = m_doc.m_currentSection;
    if (section < 1 || section > int(m_doc.m_background.size()))
        return 0xFFFFFFFF;
    return m_doc.m_background[size_t(section - 1)];
}

void CQuindleView::RunPictureEffect(const EffectParams& params)
{
    const int code = params.code;
    if (m_doc.m_selection.isEmpty())
        return;
    const ElementPtr first = m_doc.m_selection.first();
    auto* picture = dynamic_cast<CBtImage*>(first.get());
    if (picture) {
        RunGuarded(
            [&] {
                // Outside a preview the effect is final: the snapshot keeps a
                // copy of every picture's pixels (and their current sizes).
                if (code >= Effect::First && !picture->InPreview()) {
                    picture->NormalizePicture();
                    m_doc.PushUndoSnapshot(true);
                }
                PictureEffect::Apply(*picture, code, params);
            },
            kImageProcessingErrorText);
        // A turn changes the picture's size on the "Size && Pos" page.
        if (code == Effect::RotateRight || code == Effect::RotateLeft)
            ReloadPanel();
        // Only a picture's pixels change: anything else is left unmarked.
        if (code >= Effect::First)
            m_doc.SetModifiedFlag(true);
    }
    m_doc.UpdateAllViews();
    RefreshCommands();
}

void CQuindleView::RunPicturePreview(int step)
{
    RunSilently([&] {
        if (m_doc.m_selection.isEmpty())
            return;
        if (auto* picture = dynamic_cast<CBtImage*>(m_doc.m_selection.first().get())) {
            if (step == 1 && !picture->InPreview())
                m_modifiedBeforePreview = m_doc.IsModified();
            const bool ending = step == 0 && picture->InPreview();
            PictureEffect::Preview(*picture, step);
            // The pixels are back as they were: so is the card, unless it
            // had changes before the preview. OK applies the effect again
            // afterwards, which marks it for good.
            if (ending && !m_modifiedBeforePreview)
                m_doc.SetModifiedFlag(false);
        }
        m_doc.UpdateAllViews();
        RefreshCommands();
    });
}
