// The owning doubly linked list. The list makes its elements itself (default-constructed,
// then filled in by the caller through the returned pointer) and destroys them. The links
// live in the elements: an element class ends with the members `next` and `prev`, which
// users walk directly from gethead() or gettail().
#pragma once

#include <concepts>
#include <new>
#include <utility>

template <class T>
concept LinkListElement = std::default_initializable<T> && requires(T& element) {
    { element.next } -> std::same_as<T*&>;
    { element.prev } -> std::same_as<T*&>;
};

// T may still be incomplete where a list is declared as a member; it is checked where
// elements are made.
template <class T> class LinkList {
public:
    T* head = nullptr;
    T* tail = nullptr;

    LinkList() = default;
    ~LinkList() { flush(); }
    LinkList(const LinkList&) = delete;
    LinkList& operator=(const LinkList&) = delete;

    int count() const { return size; }
    T* gethead() const { return head; }
    T* gettail() const { return tail; }

    // Appends a new default element and returns it; null (list unchanged) when it cannot
    // be allocated.
    T* add() {
        T* element = make();
        if (element == nullptr)
            return nullptr;
        element->prev = tail;
        if (tail != nullptr)
            tail->next = element;
        else
            head = element;
        tail = element;
        ++size;
        return element;
    }

    // Links a new default element immediately before `successor` and returns it; null when
    // `successor` is null or the element cannot be allocated.
    T* insert(T* successor) {
        if (successor == nullptr)
            return nullptr;
        T* element = make();
        if (element == nullptr)
            return nullptr;
        element->prev = successor->prev;
        element->next = successor;
        if (successor->prev != nullptr)
            successor->prev->next = element;
        else
            head = element;
        successor->prev = element;
        ++size;
        return element;
    }

    // Unlinks and destroys `element` (which must belong to this list) and returns the element
    // that followed it, so a walk can go on from there.
    T* del(T* element) {
        if (element == nullptr)
            return nullptr;
        T* following = element->next;
        if (element->prev != nullptr)
            element->prev->next = following;
        else
            head = following;
        if (following != nullptr)
            following->prev = element->prev;
        else
            tail = element->prev;
        delete element;
        --size;
        return following;
    }

    // Exchanges the elements of the two lists; no element is copied or destroyed.
    void swap(LinkList& other) noexcept {
        std::swap(head, other.head);
        std::swap(tail, other.tail);
        std::swap(size, other.size);
    }

    // Destroys every element.
    void flush() {
        while (head != nullptr)
            delete std::exchange(head, head->next);
        tail = nullptr;
        size = 0;
    }

private:
    int size = 0;

    static T* make() {
        static_assert(LinkListElement<T>, "a list element ends with the links next and prev");
        try {
            return new T();
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
};
