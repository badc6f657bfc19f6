#pragma once

#include "TableView.h"
#include "VQEditorPageView.h"
#include "VQLikeAndTabooCell.h"

#include <QStringList>

// Second page of the passenger editor: nine categories of likes and dislikes on board,
// each with an answer that starts from a built-in sample. Kept in memory only.
class VQLikeAndTabooView final : public VQEditorPageView, public platform::TableViewSource, public VQLikeAndTabooCellDelegate
{
    Q_OBJECT
public:
    explicit VQLikeAndTabooView(const QRect &frame, QWidget *parent = nullptr);

    QStringList latArray;
    QStringList reghtArray;

    void initView();
    void submitData();

    void selectLikeAndTabooWillShowWith(const platform::IndexPath &indexPath, const QString &likeStr) override;

    int numberOfRows(platform::TableView *, int) override { return int(latArray.size()); }
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &) override { return 50; }
    void didSelectRow(platform::TableView *, const platform::IndexPath &) override { hideKeyboard(); }
};
