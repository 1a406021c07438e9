#pragma once

#include <memory>

#include "doubles/fake_audio_player.h"
#include "doubles/fake_file_opener.h"
#include "doubles/fake_file_picker.h"
#include "doubles/fake_image_picker.h"
#include "doubles/fake_link_opener.h"
#include "doubles/fake_save_file_dialog.h"
#include "doubles/fake_secure_store.h"
#include "doubles/fake_standard_folders.h"
#include "doubles/fake_time_zone.h"
#include "doubles/memory_preferences_store.h"
#include "engine/plugin_registry.h"
#include "sim/simulated_ble_central.h"
#include "state/provider.h"
#include "time/scheduler.h"

namespace stocura::testing {

// A fresh application environment for one test: its own state container
// (installed as the current one), doubles for every platform service, a
// manual clock, the project's assets, and the process-wide caches reset.
class AppTestEnvironment {
public:
    AppTestEnvironment();
    ~AppTestEnvironment();

    ProviderContainer& container() { return *container_; }
    engine::PluginRegistry& plugins() { return *registry_; }
    ManualScheduler& clock() { return *clock_; }

    std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
    std::shared_ptr<MemoryPreferencesStore> preferences = std::make_shared<MemoryPreferencesStore>();
    std::shared_ptr<FakeTimeZone> timeZone = std::make_shared<FakeTimeZone>();
    // A BLE central with no readers until a test adds some; runs on clock().
    std::shared_ptr<sim::SimulatedBleCentral> bleCentral;
    std::shared_ptr<FakeLinkOpener> linkOpener = std::make_shared<FakeLinkOpener>();
    std::shared_ptr<FakeStandardFolders> folders = std::make_shared<FakeStandardFolders>();
    std::shared_ptr<FakeFileOpener> fileOpener = std::make_shared<FakeFileOpener>();
    std::shared_ptr<FakeImagePicker> imagePicker = std::make_shared<FakeImagePicker>();
    std::shared_ptr<FakeAudioPlayer> audioPlayer = std::make_shared<FakeAudioPlayer>();
    std::shared_ptr<FakeSaveFileDialog> saveFileDialog = std::make_shared<FakeSaveFileDialog>();
    std::shared_ptr<FakeFilePicker> filePicker = std::make_shared<FakeFilePicker>();

private:
    void resetProcessState();

    std::shared_ptr<engine::PluginRegistry> registry_;
    std::shared_ptr<ManualScheduler> clock_;
    std::unique_ptr<ProviderContainer> container_;
    std::unique_ptr<ScopedProviderContainer> scope_;
};

}  // namespace stocura::testing
