// RecentMenu: shortened recent-file captions.
#include "RecentMenu.h"

#include <vector>

#include "MainLogic.h"

namespace mainlogic {

namespace {

const std::string kGap = "...";

// UTF-8 characters of a text: every byte that does not continue a sequence.
std::size_t Chars(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The byte offset where character `chars` begins (the size when beyond).
std::size_t ByteOf(const std::string& text, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (n++ == chars) return i;
    }
    return text.size();
}

// A name cut in its middle to maxChars characters (at least the gap's).
std::string ShortenName(const std::string& name, std::size_t maxChars) {
    const std::size_t chars = Chars(name);
    if (chars <= maxChars) return name;
    const std::size_t keep = maxChars > kGap.size() ? maxChars - kGap.size() : 0;
    // The end keeps the extension; the beginning gets the odd character.
    const std::size_t tail = keep / 2;
    const std::size_t head = keep - tail;
    return name.substr(0, ByteOf(name, head)) + kGap + name.substr(ByteOf(name, chars - tail));
}

}  // namespace

std::string ShortenPathMiddle(const std::string& path, std::size_t maxChars) {
    if (Chars(path) <= maxChars) return path;
    // A bare file name (of the current directory) is only cut.
    if (path.find('/') == std::string::npos) return ShortenName(path, maxChars);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // "/home" of an absolute path (its first part is empty), "docs" of a relative one.
    std::string head;
    std::size_t first = 0;
    if (parts.size() > 1 && parts[0].empty()) {
        head = "/" + parts[1];
        first = 2;
    } else {
        head = parts[0];
        first = 1;
    }
    const std::string& name = parts.back();
    // The last parts that fit after the head, a slash and the gap.
    std::string tail = "/" + name;
    std::size_t last = parts.size() - 1;
    auto fits = [&](const std::string& lead, const std::string& t) {
        return Chars(lead) + 1 + Chars(kGap) + Chars(t) <= maxChars;
    };
    if (first < last && fits(head, tail)) {
        while (last > first && fits(head, "/" + parts[last - 1] + tail)) {
            tail = "/" + parts[last - 1] + tail;
            --last;
        }
        return head + "/" + kGap + tail;
    }
    // No room for the head: the gap and the name, the name cut when needed.
    const std::size_t room = maxChars > Chars(kGap) + 1 ? maxChars - Chars(kGap) - 1 : 0;
    return kGap + "/" + ShortenName(name, room);
}

std::string RecentItemText(int i, const std::string& path, const std::string& currentDirectory) {
    const std::string caption = RecentMenuCaption(i, path, currentDirectory);
    const std::size_t blank = caption.find(' ');
    const std::string shown = caption.substr(0, blank + 1) +
                              ShortenPathMiddle(caption.substr(blank + 1), kRecentPathChars);
    std::string text;
    for (char c : shown) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

}  // namespace mainlogic
