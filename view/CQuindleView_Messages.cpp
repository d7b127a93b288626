// The private messages of the properties panel and the picture tools.
#include "document/CQuindleDoc.h"
#include "document/CardEdit.h"
#include "document/CardEditing.h"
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
    return m_doc.SelectedCount() == 1 ? m_doc.FirstSelected() : nullptr;
}

void CQuindleView::ApplyPanel(bool sliderReleased)
{
    // The panel writes its pages into the first selected element.
    RunSilently([&] {
        const ElementPtr e = m_doc.FirstSelected();
        if (!e)
            return;
        CardEdit edit(m_doc);
        if (PropertiesSink* panel = m_host ? m_host->PropertiesPanel() : nullptr) {
            if (e->m_kind == Kind::Text)
                panel->ApplyTextProperties(*e);
            else if (e->m_kind == Kind::Line)
                panel->ApplyLineProperties(*e);
            else
                panel->ApplyShapeProperties(*e, e->m_kind == Kind::Picture && sliderReleased);
        }
        edit.Commit();
        RefreshCommands();
    });
}

// Elements drawn later take the same shadow.
void CQuindleView::ApplyShadowToAll(const ShadowSettings& shadow)
{
    m_shadowDefaults = shadow;
    m_shadowDefaultsSet = true;
    CardEditing::SetShadowOfAll(m_doc, ColorRef(shadow.shadowColor), shadow.shadowOpacity,
                                shadow.shadowOffsetX, shadow.shadowOffsetY);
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
    bool applied = false;
    RunGuarded([&] { applied = CardEditing::ApplyPictureEffect(m_doc, params); }, kImageProcessingErrorText);
    // A turn changes the picture's size on the "Size && Pos" page.
    if (applied && (params.code == Effect::RotateRight || params.code == Effect::RotateLeft))
        ReloadPanel();
    if (!applied)
        m_doc.UpdateAllViews();
    RefreshCommands();
}

void CQuindleView::RunPicturePreview(int step)
{
    RunSilently([&] {
        if (auto* picture = dynamic_cast<CBtImage*>(m_doc.FirstSelected().get())) {
            if (step == ViewMessage::PicturePreview::kBegin && !picture->InPreview())
                m_modifiedBeforePreview = m_doc.IsModified();
            const bool ending = step == ViewMessage::PicturePreview::kEnd && picture->InPreview();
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
