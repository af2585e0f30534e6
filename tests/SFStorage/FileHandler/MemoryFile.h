#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "SFStorage/IFile.h"

namespace SFStorage {

// An in-memory file system that can be made to fail at its n-th call, the way a crash or a full
// disk would stop a write there.
class MemoryFile final : public IFile {
public:
    enum class Fault {
        Before,   // the call does nothing and throws
        After,    // the call takes effect, then throws (the process died right after it)
        Partial,  // WriteAllBytes leaves half the data; other calls behave as Before
        Corrupt,  // WriteAllBytes stores different bytes and returns normally
    };

    std::map<std::string, Bytes> files;
    int calls = 0;
    int failAt = -1;
    Fault fault = Fault::Before;
    bool deleteIgnored = false;

    bool Exists(const std::string& path) override {
        Step([] {});
        return files.count(path) != 0;
    }
    void Copy(const std::string& src, const std::string& dest) override {
        Step([&] { files[dest] = files.at(src); });
    }
    void Move(const std::string& src, const std::string& dest) override {
        Step([&] {
            if (files.count(dest) != 0) throw std::runtime_error("move onto an existing file " + dest);
            files[dest] = files.at(src);
            files.erase(src);
        });
    }
    void WriteAllBytes(const std::string& path, const Bytes& data) override {
        if (calls == failAt && fault == Fault::Partial) {
            ++calls;
            files[path] = Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2));
            throw std::runtime_error("injected fault");
        }
        if (calls == failAt && fault == Fault::Corrupt) {
            ++calls;
            Bytes damaged = data;
            if (damaged.empty()) damaged.push_back(0);
            damaged[0] ^= 0x01;
            files[path] = damaged;
            return;
        }
        Step([&] { files[path] = data; });
    }
    void Delete(const std::string& path) override {
        Step([&] {
            if (!deleteIgnored) files.erase(path);
        });
    }
    Bytes ReadAllBytes(const std::string& path) override {
        Bytes data;
        Step([&] { data = files.at(path); });
        return data;
    }

private:
    template <class Effect>
    void Step(Effect effect) {
        bool failing = calls++ == failAt;
        if (failing && fault != Fault::After) throw std::runtime_error("injected fault");
        effect();
        if (failing) throw std::runtime_error("injected fault");
    }
};

}  // namespace SFStorage
