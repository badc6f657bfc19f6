#pragma once

#include "TableView.h"
#include "VQBaseViewController.h"
#include "VQDownloadManagerDelegate.h"
#include "VQImageCropperViewController.h"
#include "VQPIDCellDelegate.h"
#include "VQPersonalDetailViewChangedDelegate.h"
#include "WeakDelegate.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <optional>

class VQPendingGuard;

namespace platform {
class Timer;
}

// The member details ("会员信息"): avatar, name, mobile number, e-mail and password, each
// changed in place. Rows 1 to 4 send their own changes; the avatar is uploaded here. When
// the member leaves after an accepted change, the session takes the new values and the
// opener is told. One save at a time: while a row's save or the avatar upload waits for its
// reply, every change, save and code button and the avatar change ignore taps, so a reply
// is only ever taken by what sent it.
class VQPersonalDetailViewController final : public VQBaseViewController,
                                             public VQDownloadManagerDelegate,
                                             public platform::TableViewSource,
                                             public VQPIDCellDelegate,
                                             public VQImageCropperDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowCount = 5;

    explicit VQPersonalDetailViewController(QWidget *parent = nullptr);
    ~VQPersonalDetailViewController() override;

    void setDelegate(VQPersonalDetailViewChangedDelegate *delegate) { m_delegate.set(delegate); }
    VQPersonalDetailViewChangedDelegate *delegate() const { return m_delegate.get(); }

    platform::TableView *tableView = nullptr;
    // The last MemberBasicInfo with the accepted edits; empty until the first good reply.
    std::optional<QJsonObject> dataDictionary;
    QList<bool> flagArray;
    bool isModified = false;
    // Whether a row's save or the avatar upload is waiting for its reply.
    bool isSaving() const;

    void viewDidLoad() override;
    void tapBackButton() override;
    void tapHideKeyboard();

    void queryMembershipBasicInformationDelegate(const QJsonObject &reply) override;
    void updateMemberBasicInfomationDelagate(const QJsonObject &reply) override;

    void didTapUpdateButtonDelegateWithIndexPath(const platform::IndexPath &indexPath) override;
    void didModifiedInfomationWith(const platform::IndexPath &indexPath, const QString &content) override;

    void actionSheetClickedButtonAtIndex(int buttonIndex);
    void imageCropper(VQImageCropperViewController *cropper, const QImage &editedImage) override;
    void imageCropperDidCancel(VQImageCropperViewController *cropper) override;

    static bool isCameraAvailable();
    static bool isFrontCameraAvailable();
    static bool doesCameraSupportTakingPhotos();
    static bool isPhotoLibraryAvailable();

    // The shorter side becomes maxWidth (aspect kept), unless the picture is narrower than
    // that; a null image when it cannot be drawn.
    static QImage imageByScalingToMaxSize(const QImage &sourceImage, int maxWidth);
    static QImage imageByScalingAndCroppingForSourceImage(const QImage &sourceImage, const QSize &targetSize);

    int numberOfSections(platform::TableView *) override { return 1; }
    int numberOfRows(platform::TableView *, int section) override;
    int heightForRow(platform::TableView *, const platform::IndexPath &ip) override;
    QWidget *cellForRow(platform::TableView *, const platform::IndexPath &ip) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickImage(int source);
    void didPickImage(const QImage &image);
    void layoutTable(bool animated);

    platform::WeakDelegate<VQPersonalDetailViewChangedDelegate> m_delegate;
    VQPendingGuard *m_save = nullptr;
    QImage m_pendingAvatar; // sent, not yet accepted
    int m_keyboardHeight = 0;
    QPointer<platform::Timer> m_keyboardAnimation;
};
