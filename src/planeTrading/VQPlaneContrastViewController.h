#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>

// An early, simpler comparison of two sample aircraft in three columns. No screen opens it;
// the member's comparison is VQPlaneContrastFormController.
class VQPlaneContrastViewController final : public VQBaseViewController, public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQPlaneContrastViewController(QWidget *parent = nullptr);

    QPointer<platform::TableView> tableView;
    QJsonArray dataArray;

    void viewDidLoad() override;
    void generateArray();
    // The picture row's height on a screen of the given width.
    static int imageRowHeight(int screenWidth);

    int numberOfRows(platform::TableView *table, int section) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int heightForRow(platform::TableView *table, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

class VQPlaneContrastImageCell final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPlaneContrastImageCell(int width, int height, QWidget *parent = nullptr);
    QPointer<QLabel> fImageView;
    QPointer<QLabel> sImageView;
};

// Rows 1 to 20 of the prototype: a title and the two aircraft's values.
class VQPlaneContrastCell : public QWidget
{
    Q_OBJECT
public:
    VQPlaneContrastCell(int width, int height, int fontSize, QWidget *parent = nullptr);
    QPointer<QLabel> itemTitle;
    QPointer<QLabel> fContentLabel;
    QPointer<QLabel> sContentLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class VQPlaneContrastPriceCell final : public VQPlaneContrastCell
{
    Q_OBJECT
public:
    VQPlaneContrastPriceCell(int width, int height, QWidget *parent = nullptr);
    QPointer<QLabel> itemTitleLabel; // the same label as itemTitle
};

// A self-contained title column: one label cell per text, under an unfilled column header.
class VQPlaneContrastLeftView final : public QWidget, public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQPlaneContrastLeftView(QWidget *parent = nullptr);
    QStringList arrayKL;
    QPointer<platform::TableView> tableView;

    int numberOfRows(platform::TableView *table, int section) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int heightForHeader(platform::TableView *table, int section) override;
    QWidget *viewForHeader(platform::TableView *table, int section) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loaded = false;
};

// A self-contained value column: the first num texts of arrayKS.
class VQPlaneContrastRightView final : public QWidget, public platform::TableViewSource
{
    Q_OBJECT
public:
    explicit VQPlaneContrastRightView(QWidget *parent = nullptr);
    QStringList arrayKS;
    int num = 0;
    QPointer<platform::TableView> tableView;

    int numberOfRows(platform::TableView *table, int section) override;
    QWidget *cellForRow(platform::TableView *table, const platform::IndexPath &ip) override;
    int heightForHeader(platform::TableView *table, int section) override;
    QWidget *viewForHeader(platform::TableView *table, int section) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_loaded = false;
};
