/*
 * Links the wrapped pump's signals to the same signals of this object, so a listener needs to know
 * only the wrapper. The links are made once, in the constructor, and run in one direction. Calls
 * do not depend on them and go through the stored reference.
 */
#include "tests/gui/nodematrix/nodeediting/ForwardingPump.h"

ForwardingPump::ForwardingPump(Zr::ZrNodeMatrixImagePumpInterface& real) : m_real(real)
{
    // A cross-cast: the interface itself is no QObject, so only the object's dynamic type can
    // tell. If the cast fails, no signal is relayed.
    QObject* source = dynamic_cast<QObject*>(&real);
    if (!source)
        return;
    // Signal to signal, by signature: the editor connects to these names the same way.
    connect(source, SIGNAL(graphCreated(GraphInfo)), this, SIGNAL(graphCreated(GraphInfo)));
    connect(source, SIGNAL(viewerImageReady(QString, QString, QImage)), this,
            SIGNAL(viewerImageReady(QString, QString, QImage)));
    connect(source, SIGNAL(viewerValueReady(QString, QString, QVariant)), this,
            SIGNAL(viewerValueReady(QString, QString, QVariant)));
    connect(source, SIGNAL(metaDataReady(QString, QString, MetaDataMap)), this,
            SIGNAL(metaDataReady(QString, QString, MetaDataMap)));
    connect(source, SIGNAL(renderedImageInfo(QString, QString, int, int)), this,
            SIGNAL(renderedImageInfo(QString, QString, int, int)));
    connect(source, SIGNAL(IpGraphError(QString, QString)), this, SIGNAL(IpGraphError(QString, QString)));
}
