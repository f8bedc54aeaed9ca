#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace installer::script {

// Script data (array elements, texts, variables, call frames, the syntax tree) is charged to one
// budget for the whole process as it is allocated. A script that asks for more ends in a runtime
// error instead of taking the machine's memory or aborting the program.
class ScriptMemory {
public:
    static constexpr size_t kLimit = size_t(256) * 1024 * 1024;

    // Throws ScriptRuntimeError when the budget would be exceeded.
    static void charge(size_t bytes);
    static void release(size_t bytes) noexcept;
    static size_t used();
};

template <typename T> struct BudgetAllocator {
    using value_type = T;

    BudgetAllocator() = default;
    template <typename U> BudgetAllocator(const BudgetAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>()))
            throw std::bad_array_new_length();
        ScriptMemory::charge(count * sizeof(T));
        try {
            return std::allocator<T>().allocate(count);
        } catch (...) {
            ScriptMemory::release(count * sizeof(T));
            throw;
        }
    }
    void deallocate(T* pointer, size_t count) noexcept {
        std::allocator<T>().deallocate(pointer, count);
        ScriptMemory::release(count * sizeof(T));
    }

    friend bool operator==(const BudgetAllocator&, const BudgetAllocator&) { return true; }
};

template <typename T> using BudgetVector = std::vector<T, BudgetAllocator<T>>;
using BudgetString = std::basic_string<char, std::char_traits<char>, BudgetAllocator<char>>;

} // namespace installer::script
