#ifndef NODECOMMUNICATION_NODEMESSAGE_H
#define NODECOMMUNICATION_NODEMESSAGE_H

#include <boost/any.hpp>

#include <string>
#include <utility>
#include <vector>

// A node message: the message name and its value.
typedef std::pair<std::string, boost::any> NodeMessage;
typedef std::vector<NodeMessage> NodeMessageList;

#endif
