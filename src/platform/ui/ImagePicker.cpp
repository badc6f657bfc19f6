#include "ImagePicker.h"

#include "Images.h"
#include "Window.h"

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace platform {

namespace {
struct Preset
{
    bool set = false;
    std::optional<QImage> image;
};
Preset &preset()
{
    static Preset p;
    return p;
}
} // namespace

void ImagePicker::setNextResult(std::optional<QImage> image)
{
    preset() = {true, std::move(image)};
}


void ImagePicker::pick(QObject *context, Source source, Completion completion)
{
    Q_UNUSED(source);
    QPointer<QObject> ctx(context);
    if (preset().set) {
        auto result = preset().image;
        preset() = {};
        QTimer::singleShot(0, context, [completion, result] { completion(result); });
        return;
    }
    auto *dialog = new QFileDialog(Window::key(), QStringLiteral("选择照片"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, ctx, completion](int result) {
        if (!ctx)
            return;
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            completion(std::nullopt);
            return;
        }
        QFile f(dialog->selectedFiles().constFirst());
        QImage img = f.open(QIODevice::ReadOnly) ? decodeImage(f.read(32 * 1024 * 1024)) : QImage();
        completion(img.isNull() ? std::nullopt : std::optional<QImage>(img));
    });
    dialog->open(); // not exec(): nothing blocks
}

} // namespace platform
