#pragma once

// Told by the member centre's header views when the member taps them.
class TapPersonalInfomationViewDelegate
{
public:
    virtual ~TapPersonalInfomationViewDelegate() = default;
    virtual void didTapPersonalInfomationView() {}
    virtual void didTapLoginButton() {}
};
