#pragma once

#include "PickerView.h"
#include "WeakDelegate.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <optional>

// Hears the text chosen on the wheel when the complete button is tapped.
class VQPeopleNumPickerDelegate
{
public:
    virtual ~VQPeopleNumPickerDelegate() = default;
    virtual void didSelectedPeopleNumWith(const QString &text) { Q_UNUSED(text); }
};

// A one-column wheel with a complete button, laid over the caller's view. Count mode offers
// "1人" up to keXuanZuo; list mode (isModelPlane) offers the caller's texts.
// The caller sets the mode, rows and default, then runs initView and shows it over its screen
// (showOver). Return on the wheel is 完成. It reads as a dialog named as the field that opened it.
class VQPeopleNumPickerView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQPeopleNumPickerView(QWidget *parent = nullptr);

    int keXuanZuo = 0;
    bool isModelPlane = false;
    QStringList pickerDataArray;
    std::optional<QString> defaultString;
    // What complete returns; empty (nullopt) in list mode without a default until the wheel turns.
    std::optional<QString> selectedString;

    platform::PickerView *pickerView = nullptr;
    QPushButton *completeButton = nullptr;

    void setDelegate(VQPeopleNumPickerDelegate *delegate) { m_delegate.set(delegate); }
    VQPeopleNumPickerDelegate *delegate() const { return m_delegate.get(); }

    void initView();
    void tapCompleteButton();
    // Lays it over the screen, where the screen shows, as the window's top layer, filling
    // field (named as it is, unless named before).
    void showOver(QWidget *screen, QWidget *field);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void didSelectRow(int row);
    platform::WeakDelegate<VQPeopleNumPickerDelegate> m_delegate;
    QWidget *m_panel = nullptr;
};
