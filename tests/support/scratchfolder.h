// A private temporary folder for one test: created empty, removed with everything in it
// when the test ends. It can also stand in for the user's configuration and home folders,
// so a test never touches the real ones.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvtest.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        root = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder's path, or a path inside it.
    std::string path(const std::string& name = {}) const {
        return name.empty() ? root.string() : (root / name).string();
    }

    // Points HOME and XDG_CONFIG_HOME (and XDG_DATA_HOME) into this folder.
    void becomeHome() const {
        std::filesystem::create_directories(root / "home");
        setenv("HOME", path("home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", path("config").c_str(), 1);
        setenv("XDG_DATA_HOME", path("data").c_str(), 1);
    }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }

    std::string read(const std::string& name) const {
        std::ifstream file(root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(root / name); }

    // The number of entries of a folder inside this one (of this folder when empty).
    std::size_t entryCount(const std::string& name = {}) const {
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(name.empty() ? root : root / name),
                          std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path root;
};
