// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WholeFile.h"

#include <optional>

#include <QIODevice>

#include "runtime/OutputFile.h"
#include "runtime/RunTimeError.h"
#include "ui/platform/DesktopPlatform.h"

namespace tavrin::ui {

namespace {

// Lets a writer that expects a QIODevice fill an OutputFile, which is committed only if every step
// succeeded. The device catches the file's exceptions, so they don't pass through the code calling
// it, and writeFileWhole rethrows them afterwards to turn them into an error text.
class OutputFileDevice : public QIODevice {
public:
    explicit OutputFileDevice(OutputFile& file) : file_(file) {}
    const std::optional<InOutError>& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // After one failure further writes are refused, so the first error is the one kept.
        if (failure_) return -1;
        try {
            file_.write(std::string_view(data, static_cast<std::size_t>(size)));
        } catch (const InOutError& e) {
            failure_ = e;
            return -1;
        }
        return size;
    }

private:
    OutputFile& file_;
    std::optional<InOutError> failure_;
};

} // namespace

bool writeFileWhole(const std::string& fileName, const std::function<bool(QIODevice&)>& write, std::string* error) {
    try {
        OutputFile file(fileName);
        OutputFileDevice device(file);
        device.open(QIODevice::WriteOnly);
        const bool written = write(device);
        device.close();
        // Checked before the writer's own result, so the specific error wins over the general
        // message, even if the writer returned true.
        if (device.failure()) throw *device.failure();
        if (!written) {
            if (error) *error = "Cannot write \"" + fileName + "\".";
            return false;
        }
        file.commit();
        return true;
    } catch (const InOutError& e) {
        // Failures in opening or committing also end here; the error pointer may be null.
        if (error) *error = commandLineText(e);
        return false;
    }
}

bool writeFileWhole(const QString& fileName, const std::function<bool(QIODevice&)>& write, std::string* error) {
    return writeFileWhole(desktop::fileNameBytes(fileName), write, error);
}

} // namespace tavrin::ui
