#pragma once

#include "VQDownloadManager.h"
#include "VQDownloadManagerDelegate.h"

// Shared by the send path and the operation table of VQDownloadManager; not for callers.

using VQReplyCallback = void (VQDownloadManagerDelegate::*)(const QJsonObject &);

// What a network failure turns into: the tip, or the home data requests' failure notice.
enum class VQOnFailure { Tip, FoundListFailure };
// Side effects of a reply that run before the delegate hears it.
enum class VQAfterReply { Nothing, Login, Logout };

// One row per server action: everything the shared send path needs to know about it.
struct VQDownloadManager::Operation
{
    const char *path;
    bool memberOnly;
    VQReplyCallback callback; // nullptr only for the airport search, which also gets its keyword
    VQOnFailure onFailure = VQOnFailure::Tip;
    VQAfterReply after = VQAfterReply::Nothing;
    // For a list the request asks for without a page size: the records of it the reply keeps.
    int listLimit = 0;
};
