/*
 * Runs text shares one at a time and carries the install referrer into the player's registration
 * data. A share raises _isProcessing and hands a request to the sheet, and the flag falls when the
 * sheet answers. The focus handlers write to the object that subscribed them, so their
 * subscriptions must end no later than it does. A referrer arrives in OnGetRef and is stored by
 * UpdateRef.
 */
#include "mobile/share/mobile_share.h"

#include "core/game_logger.h"
#include "player/user_register_data.h"

#include <utility>

namespace mobile {

void MobileShare::AddListeners() {
    // Ending the earlier subscriptions first keeps a repeated call from holding two handlers per
    // event.
    RemoveListeners();
    if (m_services.subscribe_focus) {
        m_focus = m_services.subscribe_focus([this] { _isFocus = true; });
    }
    if (m_services.subscribe_unfocus) {
        m_unfocus = m_services.subscribe_unfocus([this] { _isFocus = false; });
    }
}

void MobileShare::RemoveListeners() {
    m_focus.Dispose();
    m_unfocus.Dispose();
}

void MobileShare::ShareText(const std::string&, const std::string&, std::function<void(Result)> callBack,
                            std::shared_ptr<engine::Texture>, const std::string&) {
    core::GameLogger::debug("No sharing set up for this platform.");
    if (callBack) {
        callBack(Result::Undetermined);
    }
}

MobileAndroidShare::~MobileAndroidShare() {
    *m_alive = false;
    RemoveListeners();
}

void MobileAndroidShare::ShareText(const std::string& title, const std::string& text,
                                   std::function<void(Result)> callBack, std::shared_ptr<engine::Texture> texture,
                                   const std::string& createdFileName) {
    // The ignored call returns without running its callBack, so a caller must not wait for an
    // answer here.
    if (_isProcessing) {
        return;
    }
    _isProcessing = true;
    engine::sdk::IShareSheet::Request request;
    request.subject = title;
    request.text = text;
    if (texture) {
        request.picture = std::move(texture);
        request.picture_file_name = createdFileName;
    }
    std::weak_ptr<bool> alive = m_alive;
    // The callback runs before the alive check because it belongs to the lambda, not to this
    // object, and the caller gets its result even after the object is gone. It may also destroy
    // the object, so members are touched only after the check. The flag is still set while it
    // runs, so a share started from inside it is ignored.
    m_sheet.Open(std::move(request), [this, alive, callBack = std::move(callBack)](Result result) {
        if (callBack) {
            callBack(result);
        }
        if (alive.expired()) {
            return;
        }
        _isProcessing = false;
        core::GameLogger::debug(std::string("Share result: ") + engine::sdk::ShareResultName(result));
    });
}

void MobileInstallRef::Init() {
    core::GameLogger::info(std::string(TAG) + " init");
}

void MobileInstallRef::UpdateRef(const std::string& newRef) {
    core::GameLogger::debug(std::string(TAG) + " Received Install Ref: " + newRef);
    // Looked up on each call, since the player may come into being between two referrers.
    player::UserRegisterData* data = m_services.register_data ? m_services.register_data() : nullptr;
    if (newRef.empty() || data == nullptr) {
        return;
    }
    data->SetInstallRef(newRef);
}

void MobileAndroidInstallRef::Init() {
    core::GameLogger::info(std::string(TAG) + " init");
}

void MobileAndroidInstallRef::OnGetRef(bool success, const std::string& referrer, const std::string& error) {
    if (success) {
        UpdateRef(referrer);
        return;
    }
    core::GameLogger::warning(std::string(TAG) + " got error: " + error);
}

} // namespace mobile
