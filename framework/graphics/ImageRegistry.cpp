/*
 * Adds and removes memory images in the registry's set while holding its recursive display lock,
 * and keeps the current registry in an atomic pointer so any thread can read it without locking.
 */
#include "framework/graphics/ImageRegistry.h"
#include <atomic>

namespace Zest {

namespace {
// Images are made on the loading thread too.
std::atomic<ImageRegistry*> gRegistry{nullptr};
}  // namespace

void ImageRegistry::AddMemoryImage(MemoryImage* image) {
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    memoryImages.insert(image);
}

void ImageRegistry::RemoveMemoryImage(MemoryImage* image) {
    std::lock_guard<std::recursive_mutex> lock(displayLock);
    memoryImages.erase(image);
}

ImageRegistry* GetImageRegistry() { return gRegistry.load(); }

void SetImageRegistry(ImageRegistry* registry) { gRegistry.store(registry); }

}  // namespace Zest
