#pragma once

#include "VQDownloadManagerDelegate.h"

#include <QObject>

namespace vqtest {

// Stands in for the screen that opened an order's detail: counts didCanceledOrderDelegate.
class OrderOpener final : public QObject, public VQDownloadManagerDelegate
{
public:
    void didCanceledOrderDelegate() override { ++told; }
    int told = 0;
};

} // namespace vqtest
