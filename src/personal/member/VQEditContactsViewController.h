#pragma once

#include "VQBaseViewController.h"
#include "VQBasicInformationView.h"
#include "VQCertificatesPickerView.h"
#include "VQLikeAndTabooView.h"

#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace platform {
class Timer;
}

// The passenger editor: basic information and preferences on two pages, switched by two tabs
// with a sliding indicator or by scrolling. Saving only writes debug lines: there is no
// server operation or store for passengers.
class VQEditContactsViewController final : public VQBaseViewController,
                                           public VQCertificatesPickerViewDelegate,
                                           public VQBasicInformationViewDelegate
{
    Q_OBJECT
public:
    explicit VQEditContactsViewController(QWidget *parent = nullptr);

    QWidget *topView = nullptr;
    QPushButton *basicInformationBtn = nullptr;
    QPushButton *likeAndTabooBtn = nullptr;
    QScrollArea *contentScrollView = nullptr;
    QWidget *contentView = nullptr;
    QPushButton *saveBtn = nullptr;
    VQBasicInformationView *baseView = nullptr;
    VQLikeAndTabooView *likeView = nullptr;
    platform::IndexPath indexp;
    QPointer<QWidget> LGLayer; // the sliding indicator under the tabs
    QPointer<VQCertificatesPickerView> certificatesPicker;

    void viewDidLoad() override;
    void initView();
    void creatBanner(int x);
    void bannerMoveTo(double x);
    void moveToOffsetX(double x);
    void didSelectButton(QPushButton *button);
    void scrollToPage(int page);
    void basicInformationClick();
    void likeAndTabooClick();
    void saveClick();
    void scrollViewDidScroll();

    void keyboardShowWith(const platform::IndexPath &indexPath) override;
    void selectedPeopleCertificate(const QString &certificateType) override;
    void didSelectedKeyboardWillHide() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void endEditing();
    QPointer<platform::Timer> m_bannerAnimation;
    QPointer<platform::Timer> m_pageAnimation;
};
