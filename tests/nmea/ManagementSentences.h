#ifndef MANAGEMENTSENTENCES_H
#define MANAGEMENTSENTENCES_H

#include <QStringList>

// One well-formed received sentence, without CR LF, of each kind of the alert, heartbeat, dimming,
// address announcement, pairing, configuration, standby and reboot exchange.
inline QStringList managementSentences()
{
    return {
        "$VRALR,124304.50,192,A,V,LOST TARGET*44",
        "$VRACK,192*5B",
        "$VRHBT,30,A,5*01",
        "$IIDDC,N,40,N,C*04",
        "$XXSRP,0,00:11:22:AA:BB:CC,192.168.1.21*6E",
        "$PTLVPAIR,SD0109,SD0108,P*69",
        "$PTLVSFIACK,SD0110,SD0109,PAIR,P*59",
        "$PTLVSCF,My Ship,192,168,0,11,0110,0108,8*7A",
        "$PTLVSLP,SD0108,1*7E",
        "$PTLVREBOOT,SD0108,C*42",
    };
}

#endif // MANAGEMENTSENTENCES_H
