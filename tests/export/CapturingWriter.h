#pragma once

#include "export/ExportNames.h"
#include "export/ExportWriter.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Keeps what an export would write, by "<folder>/<file>", instead of writing it. Safe to call
// from several threads, as the real writer is.
class CapturingWriter final : public ExportWriter {
public:
    void MakeFolder(const std::string& folder) override {
        const std::lock_guard lock(lock_);
        if (!IsSafeFolderPath(folder)) {
            unsafe.push_back(folder);
        }
        folders.insert(folder);
    }
    void WritePng(const std::string& folder, const std::string& file,
                  const ExportPicture& picture) override {
        const std::lock_guard lock(lock_);
        pictures[Written(folder, file)] = picture;
    }
    void WriteBytes(const std::string& folder, const std::string& file,
                    std::span<const std::uint8_t> bytes) override {
        const std::lock_guard lock(lock_);
        files[Written(folder, file)] = std::string(bytes.begin(), bytes.end());
    }
    TBitmap ReadBitmapFile(std::span<const std::uint8_t> file, PixelBudget& budget) override {
        return readBitmap ? readBitmap(file, budget) : TBitmap{};
    }

    // Every name written, pictures and other files alike, in name order.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& [name, picture] : pictures) {
            names.insert(name);
        }
        for (const auto& [name, bytes] : files) {
            names.insert(name);
        }
        return {names.begin(), names.end()};
    }

    std::set<std::string> folders;
    std::map<std::string, ExportPicture> pictures;
    std::map<std::string, std::string> files;
    // Names ("<folder>/<file>") whose writing fails.
    std::set<std::string> failing;
    // What ReadBitmapFile answers; an empty picture when unset.
    std::function<TBitmap(std::span<const std::uint8_t>, PixelBudget&)> readBitmap;
    // Every name that was not one plain file name in a folder made before.
    std::vector<std::string> unsafe;

private:
    std::string Written(const std::string& folder, const std::string& file) {
        if (!IsSafeFileName(file)) {
            unsafe.push_back(file);
        }
        if (folders.count(folder) == 0) {
            unsafe.push_back(folder + "/" + file);
        }
        const std::string name = folder + "/" + file;
        if (failing.count(name) != 0) {
            throw ExportWriteError("Cannot create file " + name);
        }
        return name;
    }

    std::mutex lock_;
};
