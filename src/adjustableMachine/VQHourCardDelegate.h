#pragma once

#include "TableView.h"

// How a product card (a table row) reports its buttons to the screen that owns the table.
class VQHourCardDelegate
{
public:
    virtual ~VQHourCardDelegate() = default;
    virtual void didTapBuyButtonWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
    virtual void didTapBuyAllButtonWithIndexPath(const platform::IndexPath &indexPath) { Q_UNUSED(indexPath) }
    virtual void showPlaneContrastAlertView() {}
};
