/*
 * Builds and searches the category tree, looking children up by name through a temporary probe,
 * because the set orders pointers by the names they point to.
 */
#include "gui/nodematrix/NodeCategory.h"

NodeCategory::NodeCategory(const std::string& categoryName) : name(categoryName) {}

NodeCategory::~NodeCategory()
{
    // The set isn't searched after this, as its comparison would read deleted names.
    for (NodeCategory* c : children)
        delete c;
}

void NodeCategory::addNode(std::vector<std::string> path, const std::string& type)
{
    NodeCategory* category = this;
    for (const std::string& element : path)
    {
        NodeCategory probe(element);
        auto it = category->children.find(&probe);
        if (it == category->children.end())
        {
            // The unique_ptr keeps ownership until the insertion has succeeded, so an exception
            // there leaks nothing.
            auto fresh = std::make_unique<NodeCategory>(element);
            it = category->children.insert(fresh.get()).first;
            fresh.release();
        }
        category = *it;
    }
    category->nodes.insert(type);
}

const NodeCategory* NodeCategory::child(const std::string& childName) const
{
    NodeCategory probe(childName);
    auto it = children.find(&probe);
    return it == children.end() ? nullptr : *it;
}
