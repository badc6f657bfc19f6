/*
 * Gives the toolkit two factories: one for the drawing share screen and one for the leg card share
 * screen. Each factory builds a new screen with the same title, stores the image or the data
 * together with the share type, and returns the screen for the caller to push.
 */
#include "LegShareScreens.h"

#include "VQShareDoodleImageViewController.h"
#include "VQShareImageViewController.h"
#include "zrAllTools.h"

void registerLegShareScreens()
{
    zrAllTools::registerDoodleShareScreen([](const QImage &doodleImage, int shareType) {
        auto *screen = new VQShareDoodleImageViewController;
        screen->setTitle(QStringLiteral("分享"));
        screen->doodleImage = doodleImage;
        screen->shareType = shareType;
        return screen;
    });
    zrAllTools::registerCardShareScreen([](const QJsonObject &dataDictionary, int shareType) {
        auto *screen = new VQShareImageViewController;
        screen->setTitle(QStringLiteral("分享"));
        screen->dataDictionary = dataDictionary;
        screen->shareType = shareType;
        return screen;
    });
}
