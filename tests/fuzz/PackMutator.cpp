/*
 * Changes one pack folder in place by a single mutation chosen by a seed, and says what it did.
 * mutatePack builds a Mutator, which lists the pack's content files, draws one of its steps and
 * lets that step draw its file, place and value from the same generator. The step records the
 * touched files and a description in the Mutation that is returned. As every draw advances that
 * one generator, adding, removing or reordering draws gives a seed another mutation. The pack
 * handed in must be a copy that may be spoiled, and linkOut also writes to the folder given as
 * `outside`.
 */
#include "tests/fuzz/PackMutator.h"

#include "tests/fuzz/FileBytes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>

namespace sullam::fuzz {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& file, std::string_view bytes) {
    // A fresh file, never through a link that may stand at this name.
    std::error_code ignored;
    fs::remove(file, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares the end of the whole name, with case: `a/b.svg` matches `.svg`, `a/b.SVG` does not.
bool hasExtension(const std::string& file, std::initializer_list<std::string_view> extensions) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](std::string_view e) { return std::string_view(file).ends_with(e); });
}

// Lines with their end kept, so that joining them gives the file back.
std::vector<std::string> splitLines(const std::string& text) {
    // The text "a\nb" gives "a\n" and "b"; an empty text gives no lines, which editLines checks
    // before an edit draws one.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    return lines;
}

// Swapping the two lines of "a\nb" gives "b\na\n"; without the added end they would run together
// as "ba\n". The last line gets an end too, so an edited file may gain one byte. No lines at all
// give an empty file.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        if (!out.empty() && out.back() != '\n') {
            out += '\n';  // a last line without its end, moved inside the file
        }
    }
    return out;
}

std::string repeated(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Lowest byte first: 8000 is 0x1F40, so two bytes of it are 0x40 0x1F. `bytes` may be at most 4,
// as shifting a 32-bit value by 32 or more is undefined. Bytes above those asked for are dropped.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFFU);
    }
    return out;
}

// A WAV header as the game's sounds have it, with each field given.
std::string wavHeader(std::uint32_t riffSize, std::uint32_t fmtSize, int format, int channels,
                      std::uint32_t rate, int bits, std::uint32_t dataSize) {
    // The size of one frame: 200 channels of 16 bits make 400 bytes, one channel makes 2, and the
    // byte rate at 8000 Hz is then 16000. Sixteen bytes of format fields are written whatever
    // `fmtSize` says, and `riffSize` and `dataSize` are not compared with anything, so a caller
    // can make the header claim what the file does not hold.
    const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
    std::string out = "RIFF" + littleEndian(riffSize, 4) + "WAVE" + "fmt " + littleEndian(fmtSize, 4) +
                      littleEndian(static_cast<std::uint32_t>(format), 2) +
                      littleEndian(static_cast<std::uint32_t>(channels), 2) + littleEndian(rate, 4) +
                      littleEndian(rate * blockAlign, 4) + littleEndian(blockAlign, 2) +
                      littleEndian(static_cast<std::uint32_t>(bits), 2);
    return out + "data" + littleEndian(dataSize, 4);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the numbers of a text stand, and their lengths: -12, 3.5, 1e-3, and the
// digits of names (`q12`) left alone.
std::vector<std::pair<std::size_t, std::size_t>> numbersIn(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> found;
    const auto digitsFrom = [&](std::size_t i) {
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // A digit after a letter, digit, underscore or point starts no number. In `q12` the 1
        // follows `q` and the 2 follows the 1, so both are passed over; in `1.2.3` the match ends
        // after `1.2` and the last 3 follows a point. The cast keeps isalnum defined for bytes
        // above 127.
        const bool partOfName = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0 ||
                                          text[i - 1] == '_' || text[i - 1] == '.');
        if (!isDigit(text[i]) || partOfName) {
            ++i;
            continue;
        }
        // A sign directly before the digits belongs to the number, so replacing `-12` leaves no
        // stray minus behind. What stands before the sign is not looked at: `3-5` gives `3` and
        // `-5`.
        const std::size_t start = i > 0 && (text[i - 1] == '-' || text[i - 1] == '+') ? i - 1 : i;
        i = digitsFrom(i);
        // The point counts only with a digit after it, so `12.` at the end of a sentence gives
        // just `12`.
        if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
            i = digitsFrom(i + 1);
        }
        // An exponent needs a digit after its optional sign. For `1e-3` at the start of a text,
        // `sign` is 3, where the digit stands, and the match ends at 4; in `15em` no digit follows
        // the `e`, so the match stays `15`.
        if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            const std::size_t sign = text[i + 1] == '-' || text[i + 1] == '+' ? i + 2 : i + 1;
            if (sign < text.size() && isDigit(text[sign])) {
                i = digitsFrom(sign);
            }
        }
        found.emplace_back(start, i - start);
    }
    return found;
}

// Leaves the root element open, so its users append the closing tag themselves, except where the
// missing end is the damage.
constexpr std::string_view kSvgOpen = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)";

// Holds the state of one mutation and is good for one run() only: `done_` gathers touched files
// without being reset, and `files_` is not listed again after a step has removed or moved
// something.
class Mutator {
public:
    Mutator(std::uint64_t seed, const fs::path& pack, const fs::path& outside)
        : random_(seed), pack_(pack), outside_(outside), files_(contentFiles(pack)) {}

    Mutation run() {
        using Step = void (Mutator::*)();
        // The index joins a step to its name in kMutationKinds, so both lists must keep the same
        // order. A step too many does not compile; one too few leaves a null member pointer at the
        // end, and calling that is undefined.
        static constexpr std::array<Step, std::size(kMutationKinds)> kSteps{
            &Mutator::deleteLine,  &Mutator::duplicateLine, &Mutator::swapLines,
            &Mutator::truncate,    &Mutator::flipBytes,     &Mutator::number,
            &Mutator::removeFile,  &Mutator::swapFiles,     &Mutator::brokenSvg,
            &Mutator::hugeSvg,     &Mutator::deepSvg,       &Mutator::garbageSound,
            &Mutator::linkOut,     &Mutator::brokenLabel,
        };
        const std::size_t kind = pick(kSteps.size());
        done_.kind = std::string(kMutationKinds[kind]);
        (this->*kSteps[kind])();
        return done_;
    }

private:
    // Draws evenly from 0 to count - 1. `count` must not be 0, as count - 1 would wrap to the
    // largest size_t. Callers first check for empty lines, bytes or matches, or index `files_`
    // with at(), which throws when the pack has no content files.
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    bool coin() { return pick(2) == 0; }

    // If the pack has no file of these kinds, any content file is taken instead, so the step still
    // has something to change; a picture may then be written over a file of another kind.
    std::string pickFile(std::initializer_list<std::string_view> extensions) {
        std::vector<std::string> some;
        std::copy_if(files_.begin(), files_.end(), std::back_inserter(some),
                     [&](const std::string& f) { return hasExtension(f, extensions); });
        return some.empty() ? files_.at(pick(files_.size())) : some[pick(some.size())];
    }
    std::string pickText() { return pickFile({".toml", ".svg", ".xml"}); }

    // Appends the file but replaces the description, so a step calls it once, when it knows what
    // it did. File names are relative to the pack.
    void touch(const std::string& file, std::string what) {
        done_.touched.push_back(file);
        done_.what = std::move(what);
    }

    // Changes the lines of one text file; `edit` says what it did.
    void editLines(const std::function<std::string(std::vector<std::string>&)>& edit) {
        const std::string file = pickText();
        std::vector<std::string> lines = splitLines(readBytes(pack_ / file));
        if (lines.empty()) {
            touch(file, "nothing: the file is empty");
            return;
        }
        const std::string what = edit(lines);
        writeFile(pack_ / file, joinLines(lines));
        touch(file, what + " of " + file);
    }

    void deleteLine() {
        editLines([this](std::vector<std::string>& lines) {
            const std::size_t at = pick(lines.size());
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
            // `at` counts from 0 and the description from 1, as an editor would show the file
            // before the change.
            return "deleted line " + std::to_string(at + 1);
        });
    }

    void duplicateLine() {
        editLines([this](std::vector<std::string>& lines) {
            const std::size_t at = pick(lines.size());
            // vector::insert must cope with a value that lies in the vector itself, so the line
            // needs no copy beforehand.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), lines[at]);
            return "duplicated line " + std::to_string(at + 1);
        });
    }

    void swapLines() {
        editLines([this](std::vector<std::string>& lines) {
            // The near choice lies 1 to 6 lines below `a`, held to the last line: with 10 lines,
            // `a` = 7 and a draw of 4, `b` is min(9, 12) = 9. If `a` is the last line, that choice
            // gives `a` again and the order stays as it was.
            const std::size_t a = pick(lines.size());
            // Half the time a neighbour within a few lines, as an edit would move it.
            const std::size_t b = coin() ? std::min(lines.size() - 1, a + 1 + pick(6)) : pick(lines.size());
            std::swap(lines[a], lines[b]);
            return "swapped lines " + std::to_string(a + 1) + " and " + std::to_string(b + 1);
        });
    }

    void truncate() {
        const std::string file = files_.at(pick(files_.size()));
        const std::string bytes = readBytes(pack_ / file);
        // From 0 to size - 1 bytes stay, so a file that is not empty loses at least one. The cut
        // counts bytes, not lines, and can fall inside a line, a UTF-8 character or a sound's
        // header.
        const std::size_t keep = bytes.empty() ? 0 : pick(bytes.size());
        writeFile(pack_ / file, std::string_view(bytes).substr(0, keep));
        touch(file, "cut " + file + " to " + std::to_string(keep) + " of " + std::to_string(bytes.size()) + " bytes");
    }

    void flipBytes() {
        const std::string file = files_.at(pick(files_.size()));
        std::string bytes = readBytes(pack_ / file);
        if (bytes.empty()) {
            touch(file, "nothing: the file is empty");
            return;
        }
        const std::size_t flips = 1 + pick(4);
        std::string at;
        for (std::size_t i = 0; i < flips; ++i) {
            const std::size_t offset = pick(bytes.size());
            // The mask runs from 1 to 255, since XOR with 0 would change nothing: 0x41 with the
            // mask 0x20 becomes 0x61. An offset drawn twice is changed twice and named twice.
            bytes[offset] = static_cast<char>(static_cast<unsigned char>(bytes[offset]) ^ (1U + pick(255)));
            at += (i > 0 ? ", " : "") + std::to_string(offset);
        }
        writeFile(pack_ / file, bytes);
        touch(file, "flipped the bytes at " + at + " of " + file);
    }

    void number() {
        // The quoted value puts a string where TOML had a number. Inside an XML attribute its
        // quotes end the value early: size="15" becomes size=""x"".
        static constexpr std::string_view kValues[] = {"-1", "0", "4.3e9", "1e300", "nan", "inf", "\"x\""};
        const std::string file = pickFile({".toml", ".xml", ".svg"});
        const std::string text = readBytes(pack_ / file);
        const std::vector<std::pair<std::size_t, std::size_t>> found = numbersIn(text);
        if (found.empty()) {
            touch(file, "nothing: " + file + " has no number");
            return;
        }
        const auto [at, length] = found[pick(found.size())];
        const std::string_view value = kValues[pick(std::size(kValues))];
        std::string changed = text;
        changed.replace(at, length, value);
        writeFile(pack_ / file, changed);
        const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        touch(file, "replaced " + text.substr(at, length) + " on line " + std::to_string(line) + " of " + file +
                        " with " + std::string(value));
    }

    void removeFile() {
        const std::string file = files_.at(pick(files_.size()));
        // Called without an error code, so a refusal by the file system throws instead of being
        // recorded as a removal.
        fs::remove(pack_ / file);
        done_.removed = true;
        touch(file, "removed " + file);
    }

    void swapFiles() {
        const std::string a = files_.at(pick(files_.size()));
        // Half the time one of the same kind, which the loader cannot tell by its name.
        const std::string ext = fs::path(a).extension().string();
        const std::string b = coin() ? pickFile({ext}) : files_.at(pick(files_.size()));
        // The bytes of `a` are held before `a` is overwritten, or both files would end up with
        // those of `b`. When `b` is `a`, the contents stay the same and the name is listed once.
        const std::string bytesA = readBytes(pack_ / a);
        writeFile(pack_ / a, readBytes(pack_ / b));
        writeFile(pack_ / b, bytesA);
        done_.touched = {a};
        if (b != a) {
            done_.touched.push_back(b);
        }
        done_.what = "swapped the contents of " + a + " and " + b;
    }

    void replaceSvg(const std::string& what, std::string_view svg) {
        const std::string file = pickFile({".svg"});
        writeFile(pack_ / file, svg);
        touch(file, what + " in " + file);
    }

    void brokenSvg() {
        const std::string open(kSvgOpen);
        // The variant with a NUL passes its length, since a string made from a bare literal ends
        // at the first NUL: 3 bytes of `<g>`, 1 NUL, 4 of `</g>` and 6 of `</svg>` make 14.
        const std::pair<const char*, std::string> variants[] = {
            {"an unclosed element", open + "<g><rect width=\"10\" height=\"10\"/>"},
            {"a tag cut in half", open + "<rect width=\"10\" hei"},
            {"an html page", "<html><body>not a picture</body></html>"},
            {"no markup at all", "GIF89a\x01\x00\x01\x00"},
            {"bytes that are not UTF-8", open + "<text>\xff\xfe\xc3</text></svg>"},
            {"a picture of another file", open + "<image width=\"10\" height=\"10\" href=\"/etc/passwd\"/></svg>"},
            {"a picture of a file beside it", open + "<image width=\"10\" height=\"10\" href=\"bg_night.svg\"/></svg>"},
            {"an external entity",
             "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + open + "<text>&x;</text></svg>"},
            {"a style sheet from a file", "<?xml-stylesheet href=\"/etc/passwd\"?>" + open + "</svg>"},
            {"uses that refer to each other",
             open + "<defs><g id=\"a\"><use href=\"#b\"/></g><g id=\"b\"><use href=\"#a\"/></g></defs><use href=\"#a\"/></svg>"},
            {"a use of itself", open + "<g id=\"a\"><use href=\"#a\"/></g></svg>"},
            {"a size of nan", R"(<svg xmlns="http://www.w3.org/2000/svg" width="nan" height="-inf" viewBox="0 0 0 0"/>)"},
            {"an empty file", ""},
            {"a NUL in the middle", open + std::string("<g>\0</g></svg>", 14)},
        };
        const auto& [what, svg] = variants[pick(std::size(variants))];
        replaceSvg(std::string("a broken picture (") + what + ")", svg);
    }

    void hugeSvg() {
        const std::string open(kSvgOpen);
        // Each picture is built inside its own case, so only the drawn one costs its megabytes.
        switch (pick(6)) {
            case 0:  // past the loader's limit
                replaceSvg("a picture of 17 MB", open + "<!--" + std::string(std::size_t{17} << 20U, ' ') + "--></svg>");
                return;
            case 1:
                replaceSvg("a picture a billion pixels wide",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000000000" height="1000000000"><rect width="1e9" height="1e9" fill="red"/></svg>)");
                return;
            case 2:
                replaceSvg("a picture of 100,000 shapes",
                           open + repeated("<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" fill=\"#f00\"/>", 100000) + "</svg>");
                return;
            case 3:
                replaceSvg("a picture blurred by a radius of a million",
                           open + "<filter id=\"f\"><feGaussianBlur stdDeviation=\"1000000\"/></filter>"
                                  "<rect width=\"100\" height=\"100\" filter=\"url(#f)\"/></svg>");
                return;
            case 4:
                // The repeated piece holds two line commands, so 100,000 copies give the 200,000
                // points, after the starting one.
                replaceSvg("a picture of a path with 200,000 points",
                           open + "<path d=\"M0 0" + repeated(" L1 1 L2 0", 100000) + "\"/></svg>");
                return;
            default:
                // The piece is three letters and a space, so 25,000 copies make 100,000
                // characters, though more bytes, as each Arabic letter takes two in UTF-8.
                replaceSvg("a picture of text 100,000 letters long",
                           open + "<text font-size=\"40\">" + repeated("سلم ", 25000) + "</text></svg>");
                return;
        }
    }

    void deepSvg() {
        // The root element comes on top of `depth`: at 200 the rectangle lies inside 201 open
        // elements. Each opened element is closed again, so the markup is well formed and the
        // depth is its only oddity.
        const std::size_t depth = std::array<std::size_t, 4>{200, 255, 5000, 100000}[pick(4)];
        const bool groups = coin();
        const std::string open = groups ? "<g>" : "<svg>";
        const std::string close = groups ? "</g>" : "</svg>";
        replaceSvg("a picture nested " + std::to_string(depth) + (groups ? " groups" : " svg elements") + " deep",
                   std::string(kSvgOpen) + repeated(open, depth) + "<rect width=\"10\" height=\"10\"/>" +
                       repeated(close, depth) + "</svg>");
    }

    void garbageSound() {
        const std::string file = pickFile({".wav"});
        std::string bytes;
        std::string what;
        switch (pick(9)) {
            case 0: {
                bytes.resize(1 + pick(4096));
                for (char& c : bytes) {
                    c = static_cast<char>(pick(256));
                }
                what = "random bytes";
                break;
            }
            case 1:
                // The claimed size is the largest 32-bit value, while 64 bytes follow.
                bytes = wavHeader(36, 16, 1, 1, 8000, 16, 0xFFFFFFFFU) + std::string(64, '\0');
                what = "a data chunk that claims 4 GB";
                break;
            case 2:
                bytes = wavHeader(36, 0xFFFFFFF0U, 1, 1, 8000, 16, 8) + std::string(8, '\0');
                what = "a format chunk that claims 4 GB";
                break;
            case 3:
                // With 0 channels the frame size and the byte rate in the header come out as 0
                // too.
                bytes = wavHeader(44, 16, 1, 0, 8000, 16, 8) + std::string(8, '\0');
                what = "no channels";
                break;
            case 4:
                // A frame of 200 channels at 16 bits takes 400 bytes, so the data is exactly one
                // frame.
                bytes = wavHeader(44, 16, 1, 200, 8000, 16, 400) + std::string(400, '\0');
                what = "200 channels";
                break;
            case 5:
                bytes = wavHeader(44, 16, 1, 1, 0, 16, 8) + std::string(8, '\0');
                what = "a sample rate of 0";
                break;
            case 6:
                // Format 3 is IEEE float in a WAV header; at 32 bits and one channel the 8 data
                // bytes are two samples.
                bytes = wavHeader(44, 16, 3, 1, 8000, 32, 8) + std::string(8, '\0');
                what = "floating-point samples";
                break;
            case 7:
                bytes = "RIFF" + littleEndian(4, 4) + "WAVE";
                what = "a header without chunks";
                break;
            default:
                // A 16-bit mono sample takes 2 bytes, so 7 bytes hold three samples and half of a
                // fourth.
                bytes = wavHeader(44, 16, 1, 1, 8000, 16, 7) + std::string(7, '\0');
                what = "an odd count of data bytes";
                break;
        }
        writeFile(pack_ / file, bytes);
        touch(file, "a sound of " + what + " in " + file);
    }

    void linkOut() {
        const std::string file = files_.at(pick(files_.size()));
        fs::create_directories(outside_);
        const fs::path target = outside_ / fs::path(file).filename();
        std::error_code ignored;
        // The copy is made before the case is drawn, though only the first and third cases link to
        // it. It must precede the removals below, which take the original away.
        fs::copy_file(pack_ / file, target, fs::copy_options::overwrite_existing, ignored);
        const fs::path here = pack_ / file;
        std::string what;
        switch (pick(5)) {
            case 0:
                fs::remove(here);
                fs::create_symlink(target, here);  // the same bytes, outside the pack
                what = "a link out of the pack, to a copy of the file";
                break;
            case 1:
                fs::remove(here);
                fs::create_symlink("/etc/passwd", here);
                what = "a link to /etc/passwd";
                break;
            case 2:
                fs::remove(here);
                // A relative link is resolved from the folder it stands in, not from the working
                // directory, so the path is reckoned from the link's parent. For `pack/a/b.svg`
                // with `outside` beside `pack`, it is `../../outside/b.svg`.
                fs::create_symlink(fs::relative(target, here.parent_path()), here);
                what = "a relative link up and out of the pack";
                break;
            case 3:
                fs::remove(here);
                fs::create_symlink("/proc/self/mem", here);
                what = "a link to a file that cannot be read whole";
                break;
            default: {
                // The file's whole folder, moved out and linked back.
                const fs::path folder = here.parent_path();
                // A file at the top of the pack has the pack itself as its folder. Moving that
                // would carry the whole pack away, so such a file is linked to a device instead.
                if (folder == pack_) {
                    fs::remove(here);
                    fs::create_symlink("/dev/zero", here);
                    what = "a link to an endless file";
                    break;
                }
                const fs::path moved = outside_ / folder.filename();
                fs::remove_all(moved, ignored);
                // The folder must be gone from its old name before the link can take it. The
                // rename throws if `outside` lies on another file system; PackFuzzTest puts it
                // beside the pack.
                fs::rename(folder, moved);
                fs::create_symlink(moved, folder);
                what = "its folder moved out of the pack and linked back";
                break;
            }
        }
        // Set in all the cases, as in removeFile: even where the bytes can still be reached, they
        // no longer stand in the pack itself.
        done_.removed = true;
        touch(file, file + " replaced by " + what);
    }

    void brokenLabel() {
        const std::string file = pickFile({".xml"});
        const std::string p =
            R"(<p font="Verdana" size="15" color="#ff6600" align="center" direction="ltr" line-height="131.5%" margin="2">)";
        // The paragraph tag `p` is complete, so variants built on it differ from an ordinary label
        // only in the damage they name. The NUL variant passes a length of 2 to keep the byte
        // after the 8. The outcome for bytes that are not UTF-8 is also held as a fixed case in
        // FoundCasesTest.
        const std::pair<const char*, std::string> variants[] = {
            {"an unclosed label", "<label>" + p + "85%</p>"},
            {"a paragraph inside a paragraph", "<label>" + p + p + "85%</p></p></label>"},
            {"paragraphs nested 10,000 deep", "<label>" + repeated(p, 10000) + "85%" + repeated("</p>", 10000) + "</label>"},
            {"entities that expand in a loop",
             "<?xml version=\"1.0\"?><!DOCTYPE label [<!ENTITY a \"&b;&b;\"><!ENTITY b \"&a;&a;\">]><label>" + p + "&a;</p></label>"},
            {"an entity of a file", "<!DOCTYPE label [<!ENTITY x SYSTEM \"/etc/passwd\">]><label>" + p + "&x;</p></label>"},
            {"an include of a file",
             "<label xmlns:xi=\"http://www.w3.org/2001/XInclude\">" + p + "<xi:include href=\"/etc/passwd\" parse=\"text\"/></p></label>"},
            {"a size of nan", "<label><p font=\"Verdana\" size=\"nan\" color=\"#ff6600\" align=\"center\" direction=\"ltr\" line-height=\"inf%\" margin=\"1e300\">8</p></label>"},
            {"an empty paragraph", "<label>" + p + "</p></label>"},
            {"two labels", "<label>" + p + "1</p></label><label>" + p + "2</p></label>"},
            {"a label of 5,000 bytes", "<label>" + p + std::string(5000, '8') + "</p></label>"},
            {"a label of 4,000 letters without a space", "<label>" + p + std::string(3900, '8') + "</p></label>"},
            {"bytes that are not UTF-8", "<label>" + p + "\xff\xfe</p></label>"},
            {"a NUL byte", "<label>" + p + std::string("8\0", 2) + "</p></label>"},
            {"a colour of 4.3e9", "<label><p font=\"Verdana\" size=\"15\" color=\"#4.3e9\" align=\"center\" direction=\"ltr\" line-height=\"131.5%\" margin=\"2\">8</p></label>"},
        };
        const auto& [what, markup] = variants[pick(std::size(variants))];
        writeFile(pack_ / file, markup);
        touch(file, std::string("broken label markup (") + what + ") in " + file);
    }

    // The standard fixes this engine's numbers but not how uniform_int_distribution uses them, so
    // a seed is sure to repeat its mutation only with the same standard library and the same pack.
    std::mt19937_64 random_;
    fs::path pack_;
    fs::path outside_;
    std::vector<std::string> files_;
    Mutation done_;
};

}  // namespace

std::vector<std::string> contentFiles(const fs::path& pack) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        const std::string relative = fs::relative(entry.path(), pack).generic_string();
        if (entry.is_regular_file() && hasExtension(relative, {".toml", ".svg", ".wav", ".xml"})) {
            files.push_back(relative);
        }
    }
    // A directory is listed in no fixed order. Sorting makes an index drawn from a seed mean the
    // same file on each run and in each fresh copy.
    std::sort(files.begin(), files.end());
    return files;
}

// `outside` need not exist beforehand, as linkOut creates it when it needs it. Listing the pack
// throws if the folder is missing.
Mutation mutatePack(std::uint64_t seed, const fs::path& pack, const fs::path& outside) {
    return Mutator(seed, pack, outside).run();
}

}  // namespace sullam::fuzz
