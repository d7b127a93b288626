#pragma once

#include "dialogs/panel/CModelessPropSheet.h"
#include "document/CQuindleDoc.h"
#include "elements/CElement.h"
#include "platform/RecordingPrompt.h"
#include "view/CQuindleView.h"
#include "view/ViewHost.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAbstractButton;

// The window around the view in these tests: the panel is the sheet.
class PanelHost : public ViewHost
{
public:
    void SetStatusPaneText(int, const QString&) override {}
    PropertiesSink* PropertiesPanel() override { return sheet; }
    void PopupContextMenu(int, QPoint) override {}
    void RefreshCommandStates() override {}

    CModelessPropSheet* sheet = nullptr;
};

// A window with a design view on a fresh card and the properties sheet
// beside it, the sheet writing into the view as in the program.
class PanelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds an element of the current section at the top.
    template <class T> std::shared_ptr<T> Add(CardRect r)
    {
        auto e = std::make_shared<T>(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        e->m_section = doc.m_currentSection;
        doc.AddElement(e);
        return e;
    }
    void AddElement(const ElementPtr& e);
    // Selects the element as the user does: a click on it in the view.
    void ClickOn(const ElementPtr& e);
    void ClickAt(QPoint card);

    QStringList TabTitles() const;
    // Makes the tab of `page` current.
    void ShowTab(QWidget* page);

    // A control of a page by its number.
    template <class W = QWidget> W* Control(QWidget* page, int id) const
    {
        W* w = page->findChild<W*>(QString::number(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    // Replaces a field's text by typing `text` into it, key by key.
    void Retype(QLineEdit* edit, const QString& text);
    // Replaces a field's text by pasting `text` into it.
    void Paste(QLineEdit* edit, const QString& text);
    // The keyboard goes from the panel back to the view.
    void Leave();
    void Click(QAbstractButton* button);

    // Runs `inside` on the dialog that the next step opens, once it is up.
    static void WhenDialogOpens(std::function<void(QWidget*)> inside);

    CQuindleDoc doc;
    PanelHost host;
    RecordingPrompt prompt;
    std::unique_ptr<QWidget> window;
    CQuindleView* view = nullptr;
    CModelessPropSheet* sheet = nullptr;
};
