#pragma once

#include "DemoService.h"

#include <QByteArray>
#include <QHash>

namespace vqdemo {

// Renders the demo pictures as PNG bytes; needs a QGuiApplication (fonts).
QHash<QString, QByteArray> renderDemoImages(const QList<DemoImageSpec>& specs);

} // namespace vqdemo
