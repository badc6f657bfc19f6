#pragma once

#include "TableView.h"

#include <QVariantMap>
#include <QWidget>

// A page of the passenger editor: one table on the screen's background colour that keeps
// clear of the keyboard; a tap beside the inputs puts the keyboard away.
class VQEditorPageView : public QWidget
{
    Q_OBJECT
public:
    platform::TableView *tableView = nullptr;

    void hideKeyboard();
    void keyboardWillShow(const QVariantMap &userInfo);
    void keyboardWillHide(const QVariantMap &userInfo);

protected:
    // The table spans the page less margin on either side.
    VQEditorPageView(const QString &name, const QRect &frame, int margin, QWidget *parent);
    // Makes the table over the whole page, fed by source, and starts following the keyboard.
    void createTable(platform::TableViewSource *source);
    // The table from the top of the page down to height.
    void setTableHeight(int height);
    void mousePressEvent(QMouseEvent *event) override;

    // The table's height while nothing slides up from below.
    static int fullTableHeight();

private:
    const int m_margin;
};
