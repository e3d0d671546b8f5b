#ifndef PLUGINS_SENSORCURVES_NODEBASES_CURVEMESSAGEREPLIES_H
#define PLUGINS_SENSORCURVES_NODEBASES_CURVEMESSAGEREPLIES_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

#include <boost/any.hpp>

#include <cxxabi.h>

#include <exception>
#include <initializer_list>
#include <string>
#include <typeinfo>

// The replies shared by the curve node bases. A node base never lets an exception out of its
// message handling: every failure becomes a reply of type 2 naming the node.
namespace CurveMessageReplies
{
// Type 1 with an empty text: the message is not one of the answering class.
Node::MsgReply unknownMessage();
Node::MsgReply cannotProcess(const ElementIdHashedString& id, const ErrorValue& error);
Node::MsgReply invalidDataType(const ElementIdHashedString& id, const Node::Message& msg, const std::exception& e);
Node::MsgReply unknownDataType(const ElementIdHashedString& id, const Node::Message& msg);

// Runs handler(reply) on a fresh type-0 reply and turns what it throws into the type-2 replies.
template <class Handler>
Node::MsgReply guarded(const ElementIdHashedString& id, const Node::Message& msg, Handler&& handler)
{
    try
    {
        Node::MsgReply reply;
        handler(reply);
        return reply;
    }
    catch (const ErrorValue& e)
    {
        return cannotProcess(id, e);
    }
    catch (const std::bad_cast& e)
    {
        return invalidDataType(id, msg, e);
    }
    catch (abi::__forced_unwind&)
    {
        // A cancelled thread must keep unwinding.
        throw;
    }
    catch (...)
    {
        return unknownDataType(id, msg);
    }
}

// Takes the value, which must hold exactly a T (boost::bad_any_cast otherwise), into the field when
// it differs; true when the field changed.
template <class T>
bool update(T& field, const boost::any& value)
{
    const T v = boost::any_cast<T>(value);
    if (v == field)
        return false;
    field = v;
    return true;
}

// A message of the type bound to the field it sets.
class Binding
{
public:
    template <class T>
    Binding(const NodeMessageDefinition& definition, T& field)
        : m_name(&definition.name), m_field(&field), m_store(&storeInto<T>)
    {
    }

    const std::string& name() const { return *m_name; }
    // update() on the bound field.
    bool store(const boost::any& value) const { return m_store(m_field, value); }

private:
    template <class T>
    static bool storeInto(void* field, const boost::any& value)
    {
        return update(*static_cast<T*>(field), value);
    }

    const std::string* m_name;
    void* m_field;
    bool (*m_store)(void*, const boost::any&);
};

// Stores the message value through the binding of its name; false when the name has none.
// `changed` tells whether the field changed.
bool storeBound(const Node::Message& msg, std::initializer_list<Binding> bindings, bool& changed);

// The message handling of a base whose messages each set one field: a changed value marks the table
// (`tableChanged`) and the reply dirty; a name without binding is unknownMessage(); failures are
// the replies of guarded().
Node::MsgReply receiveBound(const ElementIdHashedString& id, const Node::Message& msg,
                            std::initializer_list<Binding> bindings, bool& tableChanged);
} // namespace CurveMessageReplies

#endif
