#pragma once

// Told by the member details screen, when it is left, that the member changed something.
class VQPersonalDetailViewChangedDelegate
{
public:
    virtual ~VQPersonalDetailViewChangedDelegate() = default;
    virtual void didModifiedPesonalBasicInfomation() {}
};
