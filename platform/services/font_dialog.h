#pragma once
// The font common dialog behind a replaceable service, so that tests answer it without a
// window. Only installed fonts can be chosen.

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace verko::services {

struct FontChoice {
    std::string name;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;

    bool operator==(const FontChoice&) const = default;
};

class FontDialogService {
  public:
    virtual ~FontDialogService() = default;
    // A modal font dialog seeded with `initial`; the chosen font, or nothing on Cancel.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) = 0;
};

// QFontDialog.
class QtFontDialogService final : public FontDialogService {
  public:
    std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) override;
};

// Keeps every seed it was shown and gives the queued answers in order (Cancel when none is
// queued).
class RecordingFontDialogService final : public FontDialogService {
  public:
    std::optional<FontChoice> ChooseFont(const FontChoice& initial, QWidget* parent) override;
    void Answer(std::optional<FontChoice> answer) { answers_.push_back(std::move(answer)); }

    std::vector<FontChoice> seeds;

  private:
    std::deque<std::optional<FontChoice>> answers_;
};

FontDialogService& CurrentFontDialogService();
// Installs `service` (nullptr: the Qt dialog again) and returns the one it replaces.
FontDialogService* SetFontDialogService(FontDialogService* service);

class ScopedFontDialogService {
  public:
    explicit ScopedFontDialogService(FontDialogService& service)
        : previous_(SetFontDialogService(&service)) {}
    ~ScopedFontDialogService() { SetFontDialogService(previous_); }
    ScopedFontDialogService(const ScopedFontDialogService&) = delete;
    ScopedFontDialogService& operator=(const ScopedFontDialogService&) = delete;

  private:
    FontDialogService* previous_;
};

}  // namespace verko::services
