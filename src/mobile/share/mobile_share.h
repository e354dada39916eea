#pragma once

#include "engine/disposable.h"
#include "engine/sdk/share_sheet.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace player {
class UserRegisterData;
}

namespace mobile {

// What sharing and the install referrer reach of the game; each missing one is skipped.
struct ShareServices {
    std::function<engine::Disposable(std::function<void()>)> subscribe_focus;
    std::function<engine::Disposable(std::function<void()>)> subscribe_unfocus;
    // The player's registration data; null before the player exists.
    std::function<player::UserRegisterData*()> register_data;
};

// Opens the phone's share sheet with a text and an optional picture. This base has no sheet: it says so and answers
// Undetermined.
class MobileShare {
public:
    using Result = engine::sdk::IShareSheet::Result;

    explicit MobileShare(ShareServices services) : m_services(std::move(services)) {}
    virtual ~MobileShare() = default;

    // Follows the application's focus, for the process.
    void AddListeners();
    void Init() { AddListeners(); }
    void RemoveListeners();
    void Free() { RemoveListeners(); }

    virtual void ShareText(const std::string& title, const std::string& text, std::function<void(Result)> callBack,
                           std::shared_ptr<engine::Texture> texture, const std::string& createdFileName);

    bool IsFocus() const { return _isFocus; }
    bool IsProcessing() const { return _isProcessing; }

protected:
    ShareServices m_services;
    bool _isFocus = true;
    bool _isProcessing = false;

private:
    engine::Disposable m_focus;
    engine::Disposable m_unfocus;
};

// The Android share sheet: one sheet at a time; a share asked for while one is open is ignored.
class MobileAndroidShare : public MobileShare {
public:
    MobileAndroidShare(ShareServices services, engine::sdk::IShareSheet& sheet)
        : MobileShare(std::move(services)), m_sheet(sheet) {}
    ~MobileAndroidShare() override;

    void ShareText(const std::string& title, const std::string& text, std::function<void(Result)> callBack,
                   std::shared_ptr<engine::Texture> texture, const std::string& createdFileName) override;

private:
    engine::sdk::IShareSheet& m_sheet;
    // Ends with this object, so a sheet closing after it reaches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Takes the install referrer (the campaign text the app was installed with) into the player's registration data.
class MobileInstallRef {
public:
    static constexpr const char* TAG = "[MobileInstallRef]";

    explicit MobileInstallRef(ShareServices services) : m_services(std::move(services)) {}
    virtual ~MobileInstallRef() = default;

    virtual void Init();
    // An empty referrer, or one before the player exists, changes nothing (the line is still logged).
    void UpdateRef(const std::string& newRef);

protected:
    ShareServices m_services;
};

class MobileAndroidInstallRef : public MobileInstallRef {
public:
    static constexpr const char* TAG = "[MobileAndroidInstallRef]";

    using MobileInstallRef::MobileInstallRef;
    void Init() override;
    // The phone's referrer answer.
    void OnGetRef(bool success, const std::string& referrer, const std::string& error);
};

} // namespace mobile
