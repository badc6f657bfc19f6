#pragma once

#include "WeakDelegate.h"

#include <QWidget>

// Told which target the member chose for a share: 0 a chat, 1 the timeline.
class VQShareSelectedViewDelegate
{
public:
    virtual ~VQShareSelectedViewDelegate() = default;
    virtual void didTapSeletectedShareType(int shareType) { Q_UNUSED(shareType); }
};

// The full-window chooser between a chat and the timeline of the messaging app.
class VQShareSelectedView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQShareSelectedView(QWidget *parent = nullptr);

    // Non-owning: the asking screen, which must be a QObject.
    void setDelegate(VQShareSelectedViewDelegate *delegate);
    VQShareSelectedViewDelegate *delegate() const;

    void tapShareToChat();
    void tapShareToFriend();
    void tapCancelButton();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void finish(int shareType);
    platform::WeakDelegate<VQShareSelectedViewDelegate> m_delegate;
    QWidget *m_panel;
};
