#ifndef GUI_NODEMATRIX_NODECATEGORY_H
#define GUI_NODEMATRIX_NODECATEGORY_H

#include <memory>
#include <set>
#include <string>
#include <vector>

// A tree of node types by category; a category owns its children.
class NodeCategory
{
public:
    // Children ordered bytewise by name; no two share a name.
    struct compare
    {
        bool operator()(const NodeCategory* a, const NodeCategory* b) const { return a->name < b->name; }
    };
    typedef std::set<NodeCategory*, compare> Children;

    explicit NodeCategory(const std::string& categoryName = "Root");
    ~NodeCategory();

    NodeCategory(const NodeCategory&) = delete;
    NodeCategory& operator=(const NodeCategory&) = delete;

    // Files the type under the path (outermost first), creating missing categories; an empty path files
    // it in this category.
    void addNode(std::vector<std::string> path, const std::string& type);

    // The child of that name, or null.
    const NodeCategory* child(const std::string& childName) const;

    std::string name;
    std::set<std::string> nodes;
    Children children;
};

#endif
