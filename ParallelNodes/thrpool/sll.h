#ifndef PARALLELNODES_THRPOOL_SLL_H
#define PARALLELNODES_THRPOOL_SLL_H

#include <cassert>
#include <cstddef>

// Singly linked FIFO list: append at the end, remove from the front.
template <typename T>
class sll
{
public:
    struct node
    {
        T item;
        node* next;
    };

    class iterator
    {
    public:
        explicit iterator(node* n) : _item(n) {}
        bool valid() const { return _item != NULL; }
        T& operator*() const
        {
            assert(_item != NULL);
            return _item->item;
        }
        iterator& operator++()
        {
            if (_item)
                _item = _item->next;
            return *this;
        }

    private:
        node* _item;
    };

    sll() : _first(NULL), _last(NULL), _count(0) {}
    ~sll() { clear(); }
    sll(const sll&) = delete;
    sll& operator=(const sll&) = delete;

    void append(const T& item)
    {
        node* n = new node{item, NULL};
        if (_last)
            _last->next = n;
        else
            _first = n;
        _last = n;
        ++_count;
    }

    T remove_first()
    {
        assert(_first != NULL);
        node* n = _first;
        _first = n->next;
        if (!_first)
            _last = NULL;
        --_count;
        T item = n->item;
        delete n;
        return item;
    }

    bool contains(const T& item) const
    {
        for (node* n = _first; n; n = n->next)
            if (n->item == item)
                return true;
        return false;
    }

    void clear()
    {
        while (_first)
            remove_first();
    }

    iterator first() const { return iterator(_first); }
    unsigned size() const { return _count; }
    bool empty() const { return _count == 0; }

private:
    node* _first;
    node* _last;
    unsigned _count;
};

#endif
