#pragma once

#include <QDialog>

class CLabel;

// "About Mirthel": the logo, the program's name and version, the rights
// notice and a link to the maker's web site.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kProductName = 1088;
    static constexpr int kRights = 1039;
    static constexpr int kWebLink = 1040;
    static constexpr int kLogo = 338;

    explicit CAboutDlg(QWidget* parent = nullptr);

    CLabel* ProductName() const { return m_product; }
    CLabel* RightsNotice() const { return m_rights; }
    CLabel* WebLink() const { return m_link; }

private:
    CLabel* m_product = nullptr;
    CLabel* m_rights = nullptr;
    CLabel* m_link = nullptr;
};
