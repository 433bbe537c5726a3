// PageSetupRules: the page setup dialog's options, flag word, margins and minimum margins, without
// the dialog.
#pragma once

#include <cstdint>
#include <initializer_list>

// The dialog's options, in their declared order.
enum class TPageSetupFlags {
    poDefaultMinMargins,
    poDisableMargins,
    poMargins,
    poMinMargins,
    poDisableOrientation,
    poDisablePaper,
    poDisablePrinter,
    poHundredthsOfMillimeters,
    poThousandthsOfInches
};

// A set of options.
class TPageOptions {
public:
    TPageOptions() = default;
    TPageOptions(std::initializer_list<TPageSetupFlags> flags) {
        for (TPageSetupFlags f : flags) Include(f);
    }
    bool Has(TPageSetupFlags f) const { return (bits_ & Bit(f)) != 0; }
    void Include(TPageSetupFlags f) { bits_ |= Bit(f); }
    void Exclude(TPageSetupFlags f) { bits_ &= ~Bit(f); }
    bool operator==(const TPageOptions&) const = default;

private:
    static uint32_t Bit(TPageSetupFlags f) { return 1u << static_cast<unsigned>(f); }
    uint32_t bits_ = 0;
};

// The flag the system page-setup dialog takes for an option (0 for
// poDefaultMinMargins, which has none).
uint32_t PageSetupFlagBit(TPageSetupFlags flag);

// The page setup dialog's state and rules.
class TPageSetupRules {
public:
    // Default options; the flag word stays empty until Options are assigned.
    TPageSetupRules();

    const TPageOptions& Options() const { return FOptions; }
    // Newly added options push out their opposites (default/given minimum
    // margins, hundredths of millimetres/thousandths of inches); the flag word
    // becomes the union of the flags held.
    void SetOptions(const TPageOptions& value);
    uint32_t FlagWord() const { return FFlags; }

    // A margin never falls below its minimum; a minimum never rises above its margin.
    int32_t MarginLeft() const { return FMarginLeft; }
    int32_t MarginTop() const { return FMarginTop; }
    int32_t MarginRight() const { return FMarginRight; }
    int32_t MarginBottom() const { return FMarginBottom; }
    void SetMarginLeft(int32_t v);
    void SetMarginTop(int32_t v);
    void SetMarginRight(int32_t v);
    void SetMarginBottom(int32_t v);
    int32_t MinMarginLeft() const { return FMinMarginLeft; }
    int32_t MinMarginTop() const { return FMinMarginTop; }
    int32_t MinMarginRight() const { return FMinMarginRight; }
    int32_t MinMarginBottom() const { return FMinMarginBottom; }
    void SetMinMarginLeft(int32_t v);
    void SetMinMarginTop(int32_t v);
    void SetMinMarginRight(int32_t v);
    void SetMinMarginBottom(int32_t v);

    // The paper as it lies on the page (a landscape sheet is wider than it is
    // long); 0 until the dialog was confirmed once.
    int32_t PaperLength() const { return FPaperLength; }
    int32_t PaperWidth() const { return FPaperWidth; }
    bool Landscape() const { return FLandscape; }

    // What the user confirmed with OK: the paper size and orientation as
    // returned, the margins through the margin rule. A cancelled dialog calls
    // nothing.
    void Accept(int32_t paperLength, int32_t paperWidth, int32_t left, int32_t top, int32_t right,
                int32_t bottom, bool landscape);

private:
    TPageOptions FOptions;
    uint32_t FFlags = 0;
    int32_t FMarginLeft = 0, FMarginTop = 0, FMarginRight = 0, FMarginBottom = 0;
    int32_t FMinMarginLeft = 0, FMinMarginTop = 0, FMinMarginRight = 0, FMinMarginBottom = 0;
    int32_t FPaperLength = 0, FPaperWidth = 0;
    bool FLandscape = false;
};
