/*
 * Declares the feedback screen, which also serves as the download manager's delegate for the
 * feedback reply. kMaxLength bounds the text, counted in UTF-16 code units. m_animation is a
 * QPointer, so it reads null once the timer object is destroyed and the next move does not stop a
 * dead one.
 */
#pragma once

#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace platform {
class Timer;
}

// Takes a feedback text of at most 500 characters and sends it to the server.
class VQFeedBackViewController final : public VQBaseViewController, public VQDownloadManagerDelegate
{
    Q_OBJECT
public:
    explicit VQFeedBackViewController(QWidget *parent = nullptr);
    ~VQFeedBackViewController() override;

    static const QString kPlaceholder;
    static constexpr int kMaxLength = 500;

    QPlainTextEdit *feedBackTextView = nullptr;
    QPushButton *commitButton = nullptr;

    void viewDidLoad() override;

    void tapCommitButton();
    void tapCancelResponder();
    void keyboardWillShow(int keyboardHeight);
    void keyboardWillHide();

    void addFeedBackDelegate(const QJsonObject &reply) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setTextColor(const QColor &color);
    void moveTextView(const QRect &to);
    QPointer<platform::Timer> m_animation;
};
