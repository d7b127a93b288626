#pragma once

#include "commands/OptionsCommand.h"
#include "document/CQuindleDoc.h"
#include "elements/CElement.h"
#include "view/CQuindleView.h"
#include "view/ViewHost.h"
#include "view/contracts/PropertiesSink.h"

#include <QMap>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A properties panel that records what the view asks of it.
class FakePanel : public PropertiesSink
{
public:
    struct Shown
    {
        ElementPtr element;
        bool forceOpen;
    };
    void ShowElement(const ViewMessageTarget&, const ElementPtr& element, bool forceOpen) override
    {
        shown.append({element, forceOpen});
        showing = element;
        ++calls;
    }
    void ReloadElement(const ViewMessageTarget&, const ElementPtr& element) override
    {
        reloaded.append(element);
        showing = element;
        ++calls;
    }
    void ApplyTextProperties(CElement& element) override
    {
        applied.append({&element, QStringLiteral("text"), false});
    }
    void ApplyLineProperties(CElement& element) override
    {
        applied.append({&element, QStringLiteral("line"), false});
    }
    void ApplyShapeProperties(CElement& element, bool sliderReleased) override
    {
        applied.append({&element, QStringLiteral("shape"), sliderReleased});
    }

    struct Applied
    {
        CElement* element;
        QString how;
        bool sliderReleased;
    };
    QList<Shown> shown;
    QList<ElementPtr> reloaded;
    // What the pages show after the last call of either kind, and how many
    // calls there were.
    ElementPtr showing;
    int calls = 0;
    QList<Applied> applied;
};

// The window around the view, recording.
class FakeHost : public ViewHost
{
public:
    void SetStatusPaneText(int pane, const QString& text) override { panes[pane] = text; }
    PropertiesSink* PropertiesPanel() override { return &panel; }
    void PopupContextMenu(int menuId, QPoint globalPos) override { menus.append({menuId, globalPos}); }
    void RefreshCommandStates() override { ++refreshes; }
    void ExecuteCommand(int id) override
    {
        executed.append(id);
        if (execute)
            execute(id);
    }
    void OpenFiles(const QStringList& files) override { opened.append(files); }

    QMap<int, QString> panes;
    QList<QPair<int, QPoint>> menus;
    int refreshes = 0;
    QList<int> executed;
    std::function<void(int)> execute; // the route the commands take
    QStringList opened;               // files the window was asked to open
    FakePanel panel;
};

// A shown view on a fresh card, large enough to show the whole page at the
// zoom chosen, with a recording host.
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Zoom 1.5 gives more than one pixel per card unit, so every card point
    // is reached exactly by a pixel.
    void MakeView(float zoom = 1.5f, QSize size = QSize(1000, 1000));
    // Shows a view at the zoom it opens with.
    void MakeViewAsIs(QSize size);

    QPoint Px(QPoint card) const { return view->CardToScreen(card); }
    QWidget* Surface() const { return view->viewport(); }
    void Click(QPoint card, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void Press(QPoint card, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void MoveTo(QPoint card);
    void Release(QPoint card, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier);
    // What the system sends for a double-click: press, release, double-click,
    // release.
    void DoubleClick(QPoint card);
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

    // Adds an element of the current section at the tail (top).
    template <class T> std::shared_ptr<T> Add(CardRect r)
    {
        auto e = std::make_shared<T>(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        e->m_section = doc.m_currentSection;
        doc.AddElement(e);
        return e;
    }
    void Select(const QList<ElementPtr>& elements);

    // The command's state through the view, then the document.
    CommandTarget::State StateOf(int id);
    bool Run(int id)
    {
        return view->OnCommand(id) || options->OnCommand(id) || view->DocumentTarget().OnCommand(id);
    }

    CQuindleDoc doc;
    FakeHost host;
    std::unique_ptr<CQuindleView> view;
    OptionsCommand* options = nullptr; // the view's own
};
