/*
 * Shows and edits the member's basic details in a five-row table: avatar, name, phone, email and
 * password. Each row's cell calls back here. A tap on update flips that row's flag in flagArray,
 * which switches its height and editing state on reload. A finished edit writes the text into
 * dataDictionary and marks the screen modified. A new avatar goes through the picker, scaling and
 * the cropper, then an upload guarded by m_save, and it is shown only once the server accepts it.
 * On going back, changed details are copied to the session and the delegate is told.
 */
#include "VQPersonalDetailViewController.h"

#include "AlertView.h"
#include "Clock.h"
#include "ImagePicker.h"
#include "Keyboard.h"
#include "Log.h"
#include "ReplyCheck.h"
#include "VQAvatarImage.h"
#include "VQDownloadManager.h"
#include "VQPIDCellPhoneCell.h"
#include "VQPIDHeaderImageCell.h"
#include "VQPIDTitleCell.h"
#include "VQPIDUpdatePasswordCell.h"
#include "VQPendingGuard.h"
#include "Window.h"
#include "zrPersonalInfomation.h"

#include <QEvent>
#include <QPainter>

namespace {
// Row positions in the table; they also index flagArray and the height tables.
constexpr int kAvatarRow = 0;
constexpr int kNameRow = 1;
constexpr int kPhoneRow = 2;
constexpr int kEmailRow = 3;
constexpr int kPasswordRow = 4;
constexpr int kKeyboardAnimationMs = 250;

// Keys of the member record in the server's result.
const QString kImgCode = QStringLiteral("imgCode");
const QString kName = QStringLiteral("name");
const QString kCellPhone = QStringLiteral("cellPhone");
const QString kEmail = QStringLiteral("email");
} // namespace

VQPersonalDetailViewController::VQPersonalDetailViewController(QWidget *parent)
    : VQBaseViewController(parent)
    , m_save(new VQPendingGuard(this))
{
    // An upload that ended without an answer here leaves the old picture.
    connect(m_save, &VQPendingGuard::ended, this, [this] { m_pendingAvatar = QImage(); });
}

bool VQPersonalDetailViewController::isSaving() const
{
    return m_save->isPending();
}

VQPersonalDetailViewController::~VQPersonalDetailViewController()
{
    auto *client = VQDownloadManager::sharedDownloadManager();
    // The cast turns this into its VQDownloadManagerDelegate base, the type the manager stores, so
    // the comparison matches.
    if (client->delegate() == static_cast<VQDownloadManagerDelegate *>(this))
        client->setDelegate(nullptr);
}

void VQPersonalDetailViewController::viewDidLoad()
{
    VQBaseViewController::viewDidLoad();
    isModified = false;

    tableView = new platform::TableView(platform::TableView::Plain, this);
    tableView->setBackgroundColor(backgroundColor());
    tableView->setSeparatorsVisible(false);
    tableView->setSource(this);
    // A tap beside the rows puts the keyboard away.
    tableView->widget()->installEventFilter(this);

    // Every row starts in showing mode.
    flagArray = QList<bool>(kRowCount, false);

    auto *client = VQDownloadManager::sharedDownloadManager();
    // Set before the request, so the answer comes back to this screen.
    client->setDelegate(this);
    client->queryMembershipBasicInformation();

    // Each keyboard height change resizes the table with an animation.
    platform::observeKeyboardHeight(this, [this](int keyboardHeight) {
        m_keyboardHeight = keyboardHeight;
        layoutTable(true);
    });
}

void VQPersonalDetailViewController::resizeEvent(QResizeEvent *event)
{
    VQBaseViewController::resizeEvent(event);
    layoutTable(false);
}

void VQPersonalDetailViewController::layoutTable(bool animated)
{
    if (!tableView)
        return;
    // The table loses the keyboard's height and never goes below zero. Example: height 600 with a
    // 260-point keyboard gives 340.
    const QRect to(0, 0, width(), std::max(0, height() - m_keyboardHeight));
    // A running animation is stopped so two never fight. The new one starts from wherever the
    // table currently is.
    if (m_keyboardAnimation)
        m_keyboardAnimation->stop();
    if (!animated) {
        tableView->setGeometry(to);
        return;
    }
    const QRect from = tableView->geometry();
    m_keyboardAnimation = platform::animate(this, kKeyboardAnimationMs, [this, from, to](qreal t) {
        // Only the height is eased; the width jumps to the target. Example: from 600 to 340, t =
        // 0.5 gives 470.
        tableView->setGeometry(0, 0, to.width(), from.height() + qRound((to.height() - from.height()) * t));
    });
}

bool VQPersonalDetailViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed; it still goes on through the base filter.
    if (tableView && watched == tableView->widget() && event->type() == QEvent::MouseButtonPress)
        tapHideKeyboard();
    return VQBaseViewController::eventFilter(watched, event);
}

void VQPersonalDetailViewController::tapHideKeyboard()
{
    platform::endEditing(platform::Window::key());
}

void VQPersonalDetailViewController::queryMembershipBasicInformationDelegate(const QJsonObject &reply)
{
    if (!reply::check(reply, this, false))
        return;
    // A result that is not an object reads as an empty record.
    dataDictionary = reply.value(QStringLiteral("result")).toObject();
    tableView->reloadData();
}

int VQPersonalDetailViewController::numberOfRows(platform::TableView *, int)
{
    // Until the first successful answer the table has no rows.
    return dataDictionary ? kRowCount : 0;
}

int VQPersonalDetailViewController::heightForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // The avatar row is 60 points in both modes. Editing rows are taller, for example 220 for the
    // password row instead of 44.
    static constexpr int kShowing[kRowCount] = {60, 44, 44, 44, 44};
    static constexpr int kEditing[kRowCount] = {60, 88, 132, 88, 220};
    if (ip.row < 0 || ip.row >= kRowCount)
        return 0;
    // flagArray.value yields false for an index it lacks, so such a row uses the showing height.
    return flagArray.value(ip.row) ? kEditing[ip.row] : kShowing[ip.row];
}

QWidget *VQPersonalDetailViewController::cellForRow(platform::TableView *, const platform::IndexPath &ip)
{
    // Without a loaded record every field reads as undefined.
    const QJsonObject record = dataDictionary.value_or(QJsonObject());
    const bool editing = flagArray.value(ip.row);
    switch (ip.row) {
    case kAvatarRow: {
        // Each call builds a new cell; none are reused.
        auto *cell = new VQPIDHeaderImageCell;
        cell->setDelegate(this);
        cell->indexPath = ip;
        cell->initCellWithImg(record.value(kImgCode));
        return cell;
    }
    case kNameRow:
    case kEmailRow: {
        auto *cell = new VQPIDTitleCell;
        cell->setDelegate(this);
        cell->indexPath = ip;
        // The editable cells get the same guard that this screen uses for the avatar upload.
        cell->saveGuard = m_save;
        if (ip.row == kNameRow)
            cell->initCellWithTitle(QStringLiteral("姓名"), record.value(kName), editing);
        else
            cell->initCellWithTitle(QStringLiteral("邮箱地址"), record.value(kEmail), editing);
        return cell;
    }
    case kPhoneRow: {
        auto *cell = new VQPIDCellPhoneCell;
        cell->setDelegate(this);
        cell->indexPath = ip;
        cell->saveGuard = m_save;
        cell->initCellWithTitle(QString(), record.value(kCellPhone), editing);
        return cell;
    }
    case kPasswordRow: {
        auto *cell = new VQPIDUpdatePasswordCell;
        cell->setDelegate(this);
        cell->indexPath = ip;
        cell->saveGuard = m_save;
        cell->initCellWithTitle(QString(), editing);
        return cell;
    }
    default:
        return nullptr;
    }
}

void VQPersonalDetailViewController::didTapUpdateButtonDelegateWithIndexPath(const platform::IndexPath &indexPath)
{
    // A pending save blocks every row: nothing opens or closes and no new avatar is picked.
    if (isSaving())
        return; // one save at a time: no row opens or closes, no new avatar, until it is answered
    if (indexPath.row == kAvatarRow) {
        auto *sheet = new platform::ActionSheet(QStringLiteral("修改头像"), QStringLiteral("取消"), QString(),
                                                {QStringLiteral("拍照"), QStringLiteral("从相册中选取")});
        QPointer<VQPersonalDetailViewController> self(this);
        // The weak reference drops a button answer that arrives after this screen is gone.
        sheet->setHandler([self](int index) {
            if (self)
                self->actionSheetClickedButtonAtIndex(index);
        });
        sheet->show();
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= kRowCount)
        return;
    // The flag flips, and reloading the row applies the new height and editing state.
    flagArray[indexPath.row] = !flagArray[indexPath.row];
    tableView->reloadRow(indexPath);
}

void VQPersonalDetailViewController::didModifiedInfomationWith(const platform::IndexPath &indexPath,
                                                               const QString &content)
{
    // The avatar row, out-of-range rows, and edits made before the record is loaded are all
    // ignored.
    if (indexPath.row < kNameRow || indexPath.row >= kRowCount || !dataDictionary)
        return;
    // Flipping the flag takes the row out of editing.
    flagArray[indexPath.row] = !flagArray[indexPath.row];
    isModified = true;
    switch (indexPath.row) {
    case kNameRow:
        dataDictionary->insert(kName, content);
        break;
    case kPhoneRow:
        dataDictionary->insert(kCellPhone, content);
        // The new number is the login from now on, also for the next start.
        zrPersonalInfomation::updateRememberedLoginName(content);
        break;
    case kEmailRow:
        dataDictionary->insert(kEmail, content);
        break;
    default:
        break;
    }
    tableView->reloadRow(indexPath);
}

bool VQPersonalDetailViewController::isCameraAvailable()
{
    return platform::ImagePicker::isSourceAvailable(platform::ImagePicker::Camera);
}

bool VQPersonalDetailViewController::isFrontCameraAvailable()
{
    return platform::ImagePicker::isSourceAvailable(platform::ImagePicker::FrontCamera);
}

bool VQPersonalDetailViewController::doesCameraSupportTakingPhotos()
{
    // The pickers here offer still images only, so a camera that is there takes photos.
    return isCameraAvailable();
}

bool VQPersonalDetailViewController::isPhotoLibraryAvailable()
{
    return platform::ImagePicker::isSourceAvailable(platform::ImagePicker::PhotoLibrary);
}

void VQPersonalDetailViewController::actionSheetClickedButtonAtIndex(int buttonIndex)
{
    if (buttonIndex == 0) {
        // The front camera is preferred whenever it is there.
        if (isCameraAvailable() && doesCameraSupportTakingPhotos())
            pickImage(isFrontCameraAvailable() ? platform::ImagePicker::FrontCamera : platform::ImagePicker::Camera);
    } else if (buttonIndex == 1) {
        if (isPhotoLibraryAvailable())
            pickImage(platform::ImagePicker::PhotoLibrary);
    }
}

void VQPersonalDetailViewController::pickImage(int source)
{
    platform::ImagePicker::pick(this, platform::ImagePicker::Source(source), [this](std::optional<QImage> image) {
        if (image) // a cancelled picker changes nothing
            didPickImage(*image);
    });
    // Logged once the picker is started; its callback may come later.
    qCDebug(lcUi) << "Picker View Controller is presented";
}

void VQPersonalDetailViewController::didPickImage(const QImage &image)
{
    // The picker's decoder has already turned the picture upright.
    const QImage scaled = imageByScalingToMaxSize(image, platform::Window::kWidth);
    if (scaled.isNull())
        return; // nothing to crop; the avatar stays as it was
    const int w = platform::Window::kWidth;
    // The crop square is window-width on a side and sits 100 points from the top.
    auto *cropper = new VQImageCropperViewController(scaled, QRect(0, 100, w, w), 3.0);
    cropper->setDelegate(this);
    presentViewController(cropper, true);
}

QImage VQPersonalDetailViewController::imageByScalingToMaxSize(const QImage &sourceImage, int maxWidth)
{
    // Null images, and images narrower than maxWidth, come back unchanged, even when they are
    // tall. Example with maxWidth 375: 1200×1600 becomes 375×500, and 1600×1200 becomes 500×375,
    // so the shorter side ends at maxWidth.
    if (sourceImage.isNull() || sourceImage.width() < maxWidth)
        return sourceImage;
    const double w = sourceImage.width();
    const double h = sourceImage.height();
    const QSize target = w > h ? QSize(int(w * maxWidth / h), maxWidth) : QSize(maxWidth, int(h * maxWidth / w));
    return imageByScalingAndCroppingForSourceImage(sourceImage, target);
}

QImage VQPersonalDetailViewController::imageByScalingAndCroppingForSourceImage(const QImage &sourceImage,
                                                                               const QSize &targetSize)
{
    if (sourceImage.isNull() || targetSize.isEmpty()) {
        qCDebug(lcUi) << "could not scale image";
        return {};
    }
    if (sourceImage.size() == targetSize)
        return sourceImage;
    // RGB32 has no alpha, so the white fill shows through any transparent pixels of the source.
    QImage out(targetSize, QImage::Format_RGB32);
    if (out.isNull()) {
        qCDebug(lcUi) << "could not scale image";
        return {};
    }
    out.fill(Qt::white);
    const double sw = sourceImage.width();
    const double sh = sourceImage.height();
    const double wf = targetSize.width() / sw;
    const double hf = targetSize.height() / sh;
    // The larger factor makes the drawn picture cover the whole target. Example: 1000×500 into
    // 375×375 gives wf 0.375, hf 0.75 and f 0.75, so it is drawn 750×375 at x −187.5, cutting
    // 187.5 from each side.
    const double f = std::max(wf, hf);
    const QSizeF drawn(sw * f, sh * f);
    // Centred on the axis where the picture overflows; the overflow is cut off.
    QPointF at(0, 0);
    // With equal factors the picture fits exactly and stays at the origin.
    if (wf > hf)
        at.setY((targetSize.height() - drawn.height()) / 2);
    else if (hf > wf)
        at.setX((targetSize.width() - drawn.width()) / 2);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(at, drawn), sourceImage);
    return out;
}

void VQPersonalDetailViewController::imageCropper(VQImageCropperViewController *cropper, const QImage &editedImage)
{
    // A null result is handled as a cancel.
    if (editedImage.isNull()) {
        imageCropperDidCancel(cropper);
        return;
    }
    // A second upload while one is pending is refused; the cropper simply closes.
    if (isSaving()) {
        imageCropperDidCancel(cropper);
        return;
    }
    // Held until the server answers, then stored or dropped.
    m_pendingAvatar = editedImage;
    m_save->send(this, [&](VQDownloadManager &c) {
        // Type 1 sends only the image; every other field is left empty.
        c.updateMemberBasicInfomationWithType(1, {}, {}, {}, {}, {}, editedImage, {});
    });
    // The row keeps the old picture until the server has accepted the new one.
    if (cropper)
        cropper->dismissViewController(true);
}

void VQPersonalDetailViewController::imageCropperDidCancel(VQImageCropperViewController *cropper)
{
    if (cropper)
        cropper->dismissViewController(true);
}

void VQPersonalDetailViewController::updateMemberBasicInfomationDelagate(const QJsonObject &reply)
{
    // Answers that arrive while the guard is not answering, or when no picture is held, are
    // ignored.
    if (!m_save->isAnswering() || m_pendingAvatar.isNull())
        return; // not the answer to this screen's upload
    const QImage accepted = m_pendingAvatar;
    // Cleared before the check, so a refusal also drops the held picture.
    m_pendingAvatar = QImage();
    if (!reply::check(reply, this, false))
        return; // refused: the old picture stays
    isModified = true;
    if (!accepted.isNull() && dataDictionary) {
        // The accepted picture is encoded into the record, and only the avatar row is redrawn.
        dataDictionary->insert(kImgCode, VQAvatarImage::encode(accepted));
        tableView->reloadRow({0, kAvatarRow});
    }
}

void VQPersonalDetailViewController::tapBackButton()
{
    // Nothing is copied unless something changed and the record is loaded.
    if (isModified && dataDictionary) {
        auto *session = zrPersonalInfomation::sharedPersonalInfomation();
        const QJsonValue name = dataDictionary->value(kName);
        const QJsonValue phone = dataDictionary->value(kCellPhone);
        const QJsonValue mail = dataDictionary->value(kEmail);
        // Non-string values leave the session's fields as they are; the phone becomes the
        // session's loginName.
        if (name.isString())
            session->hostName = name.toString();
        if (phone.isString())
            session->loginName = phone.toString();
        if (mail.isString())
            session->email = mail.toString();
        if (auto *d = delegate())
            d->didModifiedPesonalBasicInfomation();
    }
    VQBaseViewController::tapBackButton();
}
