// The private messages of the properties panel and the picture tools.
#include "document/CQuindleDoc.h"
#include "elements/CBtImage.h"
#include "platform/CommandGuard.h"
#include "view/CQuindleView.h"
#include "view/PropertiesSink.h"
#include "view/ViewHost.h"

int CQuindleView::SendViewMessage(int message, quintptr wParam, const void* lParam)
{
    using namespace ViewMessage;
    switch (message) {
    case WM_APPLY_PROPERTIES:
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
                    panel->ApplyShapeProperties(*e, e->m_kind == Kind::Picture ? wParam : 0);
            }
            m_doc.SetModifiedFlag(true);
            m_doc.UpdateAllViews();
            RefreshCommands();
        });
        return 0;

    case WM_APPLY_SHADOW_ALL: {
        // Every element of every section takes the shadow's colour, opacity
        // and offsets; whether each casts one stays as it is. Elements drawn
        // later take the same.
        const auto* shadow = static_cast<const ShadowSettings*>(lParam);
        if (!shadow)
            return 0;
        for (const ElementPtr& e : m_doc.m_elements) {
            e->m_shadowColor = ColorRef(shadow->shadowColor);
            e->m_shadowOpacity = shadow->shadowOpacity;
            e->m_shadowOffsetX = shadow->shadowOffsetX;
            e->m_shadowOffsetY = shadow->shadowOffsetY;
        }
        m_shadowDefaults = *shadow;
        m_shadowDefaultsSet = true;
        // Not an undo step, but the card has changed and must be saved.
        if (!m_doc.m_elements.isEmpty())
            m_doc.SetModifiedFlag(true);
        viewport()->update();
        return 0;
    }

    case WM_APPLY_PICTURE_EFFECT:
        // wParam is the effect code, lParam its parameters. The picture
        // tools' effects plug in here: for a picture, an effect of code 2000
        // or more outside the slider preview first pushes a snapshot that
        // keeps the pixels (picture mode), then the effect runs on the
        // picture. Until those tools exist nothing runs, so nothing changes.
        Q_UNUSED(wParam);
        Q_UNUSED(lParam);
        return 0;

    case WM_PICTURE_PREVIEW:
        // lParam (1 begin, 0 end, -1 nothing) goes to the first selected
        // picture's preview once the picture tools provide it.
        RunSilently([&] {
            if (m_doc.m_selection.isEmpty())
                return;
            m_doc.UpdateAllViews();
        });
        return 0;

    default:
        return 0;
    }
}
