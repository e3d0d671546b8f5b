// The editor's wiring operations: adding and removing wires, wiring by dragging from a port and
// moving a wire's end. The engine is told first; the scene follows only as far as it accepted.
#include "gui/nodematrix/ZrNodeMatrixEditor.h"

#include "ImagePump/DataSourceV2.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditorNodeSetup.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePanelAccess.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrNodeMatrixImagePumpInterface.h"

#include <QDebug>
#include <QGraphicsView>
#include <QUuid>

namespace Zr
{
namespace
{
using ZrNodeMatrixEditorNodeSetup::EditorTitle;

// The (input, output) pair of a wire.
ZrPortPair connectionOf(const ZrNodeWire* wire)
{
    // A wire's sourcePort() is its input and destPort() its output. Keep this order: isGraphValid
    // gets the new connection as (input, output) too, and the pairs to leave out must match it.
    return ZrPortPair(wire->sourcePort(), wire->destPort());
}

// A random UUID keeps newly drawn wires apart by name. A wire given back by restoreConnection
// keeps its former name instead.
QString newWireName()
{
    return QUuid::createUuid().toString();
}

bool enslaveWiredNode(ZrNodeMatrixEditor& editor, ZrNodeWire* wire, ZrNodePort* masterPort, ZrNodePort* slavePort,
                      bool publish);

// Wires the first selected output to the selected inputs and returns how many wires were made. The
// scene's port selection is the real argument, so callers select the ports first. With three
// inputs of which the engine refuses one, the result is 2; replaceConnection takes 0 as the sign
// to give the old wires back.
int executeAddWire(ZrNodeMatrixEditor& editor)
{
    const QList<ZrNodePort*> inputs = editor.scene()->currentInputPortSelection();
    const QList<ZrNodePort*> outputs = editor.scene()->currentOutputPortSelection();
    // Both lists must hold a port, since outputs.first() below needs one. This early return leaves
    // the selection as it is.
    if (inputs.isEmpty() || outputs.isEmpty())
    {
        KivoMessageBox::critical(nullptr, EditorTitle,
                                 ZrNodeMatrixEditor::tr("Unexpected port selection error. Cannot connect."), QString());
        return 0;
    }
    int made = 0;
    // Further selected outputs are ignored, and the mode of this one alone chooses the branch for
    // all inputs.
    ZrNodePort* output = outputs.first();
    if (output->mode() == NormalPort)
    {
        for (ZrNodePort* input : inputs)
        {
            // The engine is asked before the scene draws, so a refusal leaves no wire behind and
            // the loop goes on with the next input.
            const ErrorValue connected = editor.ipGraphConnectNodes(output, input, QString());
            if (!connected.isError())
            {
                if (editor.scene()->addWire(output, input, true, newWireName()))
                {
                    ++made;
                }
            }
            else
            {
                KivoMessageBox::critical(nullptr, EditorTitle,
                                         ZrNodeMatrixEditor::tr("Failed to connect in IpGraph. Wire rejected."),
                                         QString::fromStdString(connected.getMsg()));
            }
            // Rendering runs once per input, after a refusal too. A missing image pump is turned
            // into an ErrorValue so that both failures share the message below; neither lowers the
            // count of wires made.
            const ErrorValue rendered = editor.imagePump()
                                            ? editor.imagePump()->renderCurrentImage()
                                            : ErrorValue("Internal error. ZrNodeMatrixEditor has NULL ImagePump.");
            if (rendered.isError())
            {
                KivoMessageBox::critical(nullptr, EditorTitle,
                                         ZrNodeMatrixEditor::tr("Failed to render the current image."),
                                         QString::fromStdString(rendered.getMsg()));
            }
        }
    }
    else if (output->mode() == MasterPort)
    {
        for (ZrNodePort* input : inputs)
        {
            // Here the wire is drawn before the engine is asked, because enslaveWiredNode needs it
            // to undo the connection after a refusal.
            ZrNodeWire* wire = editor.scene()->addWire(output, input, true, newWireName());
            if (wire && enslaveWiredNode(editor, wire, output, input, true))
            {
                ++made;
            }
        }
    }
    // Clears the ports just wired, so that the next request does not pick them up again.
    editor.scene()->resetSelection();
    return made;
}

// The master side of a drawn wire: the connection goes into <ipmastercontrol>, the engine takes the
// master control as data source of the slave, and the driven controls of the slave are locked. A
// refusal by the engine takes wire and connection back, so nothing pretends to drive the slave.
bool enslaveWiredNode(ZrNodeMatrixEditor& editor, ZrNodeWire* wire, ZrNodePort* masterPort, ZrNodePort* slavePort,
                      bool publish)
{
    ZrNode* master = masterPort->node();
    ZrNode* slave = slavePort->node();
    // The XML entry is written before the engine is asked; the refusal branch below has to take it
    // out again.
    editor.addMasterControlConnectionToXml(masterPort, slavePort);
    ZrNodeMatrixMasterControlInterface* control = master->masterControl();
    // A dynamic_cast of a null pointer gives null, so a master without a control and a control
    // that is no DataSourceV2 both end in the first branch.
    DataSourceV2* dataSource = dynamic_cast<DataSourceV2*>(control);
    // Built ahead because two branches show it. Without a control the type name in the first
    // bracket stays empty.
    const QString failure =
        ZrNodeMatrixEditor::tr("Failed to register master control\n\n[%1]\n[%2]\n\n as a V2 DataSource w/ s ImagePump")
            .arg(control ? control->masterControlTypeName() : QString(), master->nodeName());
    if (!control || !dataSource)
    {
        KivoMessageBox::critical(nullptr, EditorTitle, failure, QString());
    }
    else if (editor.imagePump())
    {
        // The engine finds the slave by node type and name; removeWireNow passes the same port
        // name, type and name to undo this.
        const ErrorValue enslaved =
            editor.imagePump()->enslaveNode(masterPort->portName(), slave->nodeType(), slave->nodeName(), dataSource);
        if (enslaved.isError())
        {
            KivoMessageBox::critical(nullptr, EditorTitle, failure, QString::fromStdString(enslaved.getMsg()));
            // The XML removal reads the connection from the wire, so it comes before the wire
            // leaves the scene. deleteLater keeps the object valid until control is back in the
            // event loop.
            editor.removeMasterControlConnectionFromXml(wire);
            editor.scene()->removeWire(wire);
            wire->deleteLater();
            return false;
        }
    }
    if (control)
    {
        if (ZrNodeMatrixParameterWidget* panel = slave->parameterWidget())
        {
            // Locks the controls that the master control lists for this type of slave; the other
            // controls of the panel are not touched by this call.
            ZrNodePanelAccess::enableChildWidgets(panel, control->slavedParameters(slave->nodeType(), QString()),
                                                  false);
        }
        // True for a wire drawn by executeAddWire, false from restoreConnection, so giving back a
        // former wire publishes nothing.
        if (publish)
        {
            control->publishPort(masterPort->portName());
        }
    }
    return true;
}

// Takes one wire out of engine and scene and returns true if it is gone. Between normal ports the
// engine may refuse, and then the wire stays drawn. Between a master and a slave port the XML, the
// engine and the panel are undone before the scene. Any other mix of modes changes nothing and
// returns false.
bool removeWireNow(ZrNodeMatrixEditor& editor, ZrNodeWire* wire)
{
    ZrNodePort* input = wire->sourcePort();
    ZrNodePort* output = wire->destPort();
    // Without both ends the kind of connection cannot be told, so the wire is left alone.
    if (!input || !output)
    {
        return false;
    }
    if (input->mode() == NormalPort && output->mode() == NormalPort)
    {
        // The engine reads the connection from the wire, so this must run while the wire still has
        // its ends.
        const ErrorValue disconnected = editor.ipGraphDisconnectNodes(wire);
        bool removed = false;
        if (!disconnected.isError())
        {
            editor.scene()->removeWire(wire);
            // Later: the request may come from the wire's own mouse handler.
            wire->deleteLater();
            removed = true;
        }
        else
        {
            KivoMessageBox::critical(nullptr, EditorTitle,
                                     ZrNodeMatrixEditor::tr("Failed to disconnect in IpGraph. Wire still in graph."),
                                     QString::fromStdString(disconnected.getMsg()));
        }
        if (editor.imagePump())
        {
            // Runs after a refused disconnect as well, not just after a removal.
            editor.imagePump()->updateRenderTargets(editor);
        }
        return removed;
    }
    if (input->mode() == SlavePort && output->mode() == MasterPort)
    {
        ZrNode* slave = input->node();
        // Needs the wire intact, hence before removeWire.
        editor.removeMasterControlConnectionFromXml(wire);
        if (editor.imagePump())
        {
            editor.imagePump()->unslaveNode(output->portName(), slave->nodeType(), slave->nodeName());
        }
        if (ZrNodeMatrixParameterWidget* panel = slave->parameterWidget())
        {
            ZrNodePanelAccess::enableChildWidgets(panel, true);
        }
        editor.scene()->removeWire(wire);
        wire->deleteLater();
        return true;
    }
    return false;
}

// Gives back a connection that replaceConnection took out, under its former name. Between normal
// ports a refusal shows no message and only returns false; between master and slave
// enslaveWiredNode may still show its box.
bool restoreConnection(ZrNodeMatrixEditor& editor, ZrNodePort* output, ZrNodePort* input, const QString& name)
{
    if (!output || !input)
    {
        return false;
    }
    if (output->mode() == NormalPort && input->mode() == NormalPort)
    {
        // As in executeAddWire, the engine goes first and the scene draws only what it accepted.
        if (editor.ipGraphConnectNodes(output, input, name).isError())
        {
            return false;
        }
        const bool made = editor.scene()->addWire(output, input, true, name) != nullptr;
        if (editor.imagePump())
        {
            editor.imagePump()->renderCurrentImage();
        }
        return made;
    }
    // Both modes are tested here, while executeAddWire looks at the output alone.
    if (output->mode() == MasterPort && input->mode() == SlavePort)
    {
        ZrNodeWire* wire = editor.scene()->addWire(output, input, true, name);
        // A null wire stops the expression before enslaveWiredNode, which uses the wire without a
        // check of its own.
        return wire && enslaveWiredNode(editor, wire, output, input, false);
    }
    return false;
}

// Swaps the given wires for one new connection. If X is fed by A and B is to take over, A to X
// goes first, then B to X is made; if that fails, A to X comes back under its old name. The
// callers' cycle test counts the replaced wires as gone, so they have to be removed before the new
// one is added.
bool replaceConnection(ZrNodeMatrixEditor& editor, const QList<ZrNodeWire*>& replaced, ZrNodePort* input,
                       ZrNodePort* output)
{
    // What the replaced wires joined, so that a refused new connection gives them back.
    struct Former
    {
        ZrNodePort* output;
        ZrNodePort* input;
        QString name;
    };
    QList<Former> removed;
    for (ZrNodeWire* wire : replaced)
    {
        if (!wire)
        {
            continue;
        }
        // Ends and name are copied now, because after a successful removal the wire is due for
        // deletion.
        const Former former{wire->destPort(), wire->sourcePort(), wire->wireName()};
        editor.scene()->resetSelection();
        editor.scene()->requestSelection(wire, true);
        // Only wires really removed are noted. One that the engine kept is still connected, and
        // restoring it would connect it twice.
        if (removeWireNow(editor, wire))
        {
            removed.append(former);
        }
        editor.scene()->resetSelection();
    }

    // executeAddWire reads its ports from the selection, so it must hold exactly these two; a port
    // left over from before would be wired as well.
    editor.scene()->resetSelection();
    editor.scene()->requestSelection(input, true);
    editor.scene()->requestSelection(output, true);
    const bool made = executeAddWire(editor) > 0;
    if (!made)
    {
        // Walks backwards, so the wire removed last is the first to be given back.
        for (auto it = removed.crbegin(); it != removed.crend(); ++it)
        {
            restoreConnection(editor, it->output, it->input, it->name);
        }
        editor.scene()->resetSelection();
    }
    return made;
}

// With several views the first one counts; with none the identity transform is used.
QTransform viewTransform(const ZrNodeMatrixEditor& editor)
{
    // Items are picked with the transform of the view the user works in.
    const QList<QGraphicsView*> views = editor.scene()->views();
    return views.isEmpty() ? QTransform() : views.first()->transform();
}
} // namespace

void ZrNodeMatrixEditor::slotExecuteAddWire()
{
    executeAddWire(*this);
}

void ZrNodeMatrixEditor::slotExecuteRemoveWire()
{
    // A list of its own, so taking wires out of the scene does not disturb the loop.
    const QList<ZrNodeWire*> wires = m_scene->currentWireSelection();
    for (ZrNodeWire* wire : wires)
    {
        removeWireNow(*this, wire);
    }
    m_scene->resetSelection();
}

// Ends a drag from port at scenePos. It looks for a second port there, rejects pairs that do not
// fit, and leaves the change itself to replaceConnection. Up to that call neither engine nor scene
// is changed, so a rejected drag leaves the graph as it was.
void ZrNodeMatrixEditor::slotPortRequestingConnection(ZrNodePort* port, QPointF scenePos)
{
    if (!port)
    {
        return;
    }
    ZrNodePort* counter = nullptr;
    // Descending order gives the topmost item first. Items that are no ports, and the dragged port
    // itself, are passed over, so a port under a wire is still found.
    for (QGraphicsItem* item :
         m_scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, viewTransform(*this)))
    {
        auto* candidate = dynamic_cast<ZrNodePort*>(item);
        if (candidate && candidate != port)
        {
            counter = candidate;
            break;
        }
    }
    if (!counter)
    {
        qDebug() << "Could not detect the counter port.";
        return;
    }
    // True when just one of the two is a normal port. Normal with slave is rejected; master with
    // slave gives equal sides and goes on.
    if ((port->mode() == NormalPort) != (counter->mode() == NormalPort))
    {
        KivoMessageBox::warning(nullptr, EditorTitle, tr("Port moding mismatch. Connection rejected"), QString());
        return;
    }
    if (port->node() == counter->node())
    {
        KivoMessageBox::warning(nullptr, EditorTitle,
                                tr("A node must not connect its ports internally. Connection rejected."), QString());
        return;
    }
    // Past this check one port is the input and the other the output, on which the choice of input
    // and output below relies.
    if (port->role() == counter->role())
    {
        KivoMessageBox::warning(nullptr, EditorTitle,
                                tr("Ports of same type cannot be connected. Connection rejected."), QString());
        return;
    }
    // A normal input that is already wired gives up its first wire. Dragging between output B and
    // input X, with X fed by A, replaces A to X, whichever end the drag began at.
    ZrNodeWire* replaced = nullptr;
    if (port->role() == ZrNodePort::Input && !port->wire().isEmpty())
    {
        if (port->mode() != MasterPort)
        {
            replaced = port->wire().first();
        }
    }
    else if (counter->role() == ZrNodePort::Input && !counter->wire().isEmpty() && counter->mode() != SlavePort)
    {
        replaced = counter->wire().first();
    }
    ZrNodePort* input = port->role() == ZrNodePort::Input ? port : counter;
    ZrNodePort* output = port->role() == ZrNodePort::Output ? port : counter;
    QList<ZrPortPair> removed;
    if (replaced)
    {
        removed.append(connectionOf(replaced));
    }
    // The replaced wire is counted as gone, so a cycle that would run through it does not block
    // the new connection.
    if (!m_scene->isGraphValid({ZrPortPair(input, output)}, removed))
    {
        KivoMessageBox::warning(nullptr, EditorTitle,
                                tr("Requested connection would introduce cycles and is rejected."), QString());
        return;
    }
    replaceConnection(*this, replaced ? QList<ZrNodeWire*>{replaced} : QList<ZrNodeWire*>{}, input, output);
}

// Finds the port under the drop point and passes it to the overload below. Only the topmost item
// is looked at; if it is no port, the wire stays as it is, without a message.
void ZrNodeMatrixEditor::slotWireRequestingPortChange(ZrNodeWire* wire, QPointF scenePos)
{
    if (!wire)
    {
        return;
    }
    QGraphicsItem* item = m_scene->itemAt(scenePos, viewTransform(*this));
    if (auto* port = dynamic_cast<ZrNodePort*>(item))
    {
        slotWireRequestingPortChange(wire, port);
    }
}

// Moves one end of a wire to port. The wire is not altered: it is removed and a new connection is
// made, so a refusal by the engine goes through the restoring path of replaceConnection.
void ZrNodeMatrixEditor::slotWireRequestingPortChange(ZrNodeWire* wire, ZrNodePort* port)
{
    if (!wire || !port || !wire->sourcePort() || !wire->destPort())
    {
        return;
    }
    ZrNodePort* wireInput = wire->sourcePort();
    ZrNodePort* wireOutput = wire->destPort();
    // For a wire with two normal ends the first half rejects a port of another mode; for one
    // between master and slave the second half rejects a normal port.
    if ((wireInput->mode() == NormalPort && port->mode() != NormalPort) ||
        (wireOutput->mode() != NormalPort && port->mode() == NormalPort))
    {
        KivoMessageBox::warning(nullptr, EditorTitle, tr("Port moding mismatch. Request rejected."), QString());
        return;
    }
    if (port == wireInput || port == wireOutput)
    {
        KivoMessageBox::warning(nullptr, EditorTitle,
                                tr("Wire cannot change to its own current ports. Request rejected."), QString());
        return;
    }
    ZrNodeWire* replaced = nullptr;
    // A target input that already holds a wire loses its first one to the moved wire.
    if (port->role() == ZrNodePort::Input && !port->wire().isEmpty())
    {
        replaced = port->wire().first();
    }
    // The role of port decides which end moves. For a wire from A to X, dropping on input Y gives
    // A to Y, and dropping on output B gives B to X.
    ZrNodePort* input = port->role() == ZrNodePort::Input ? port : wireInput;
    ZrNodePort* output = port->role() == ZrNodePort::Output ? port : wireOutput;
    QList<ZrPortPair> removed;
    if (replaced)
    {
        removed.append(connectionOf(replaced));
    }
    // The moved wire is counted as gone too; otherwise its old course could report a cycle that
    // the change itself removes.
    removed.append(connectionOf(wire));
    if (!m_scene->isGraphValid({ZrPortPair(input, output)}, removed))
    {
        KivoMessageBox::warning(nullptr, EditorTitle,
                                tr("Requested port change would introduce cycles and is rejected."), QString());
        return;
    }
    QList<ZrNodeWire*> old;
    // Keeps the same wire from being listed, and so removed, twice.
    if (replaced && replaced != wire)
    {
        old.append(replaced);
    }
    // The moved wire goes last, so after a refusal replaceConnection gives it back first.
    old.append(wire);
    replaceConnection(*this, old, input, output);
}
} // namespace Zr
