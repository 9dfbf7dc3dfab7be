"""Exits 0 when two PNG files hold the same pixels (RGB files count as opaque RGBA); else
prints how many pixels differ and exits 1. Usage: same_pixels.py A.png B.png"""
import struct
import sys
import zlib


def load(p):
    d=open(p,'rb').read(); i=8; idat=b''
    while i<len(d):
        n,t=struct.unpack('>I4s',d[i:i+8]); c=d[i+8:i+8+n]
        if t==b'IHDR': w,h,bd,ct=struct.unpack('>IIBB',c[:10])
        if t==b'IDAT': idat+=c
        i+=12+n
    bpp={6:4,2:3}[ct]; raw=zlib.decompress(idat); out=bytearray(); prev=bytearray(w*bpp); s=w*bpp
    for y in range(h):
        f=raw[y*(s+1)]; line=bytearray(raw[y*(s+1)+1:(y+1)*(s+1)])
        for x in range(s):
            a=line[x-bpp] if x>=bpp else 0; b=prev[x]; c=prev[x-bpp] if x>=bpp else 0
            if f==1: line[x]=(line[x]+a)&255
            elif f==2: line[x]=(line[x]+b)&255
            elif f==3: line[x]=(line[x]+(a+b)//2)&255
            elif f==4:
                pp=a+b-c; pa,pb,pc=abs(pp-a),abs(pp-b),abs(pp-c)
                line[x]=(line[x]+(a if pa<=pb and pa<=pc else b if pb<=pc else c))&255
        out+=line; prev=line
    if bpp==3: out=bytearray(b for i in range(0,len(out),3) for b in (out[i],out[i+1],out[i+2],255))
    return w,h,out
w1,h1,a=load(sys.argv[1]); w2,h2,b=load(sys.argv[2])
if (w1,h1)!=(w2,h2): print("size differs",w1,h1,w2,h2); sys.exit(1)
diff=[i//4 for i in range(0,len(a),4) if a[i:i+4]!=b[i:i+4]]
mx=max((abs(a[i]-b[i]) for i in range(len(a))),default=0)
if diff:
    print(f"{len(diff)} pixels differ, max channel diff {mx}" + f", first at {diff[0] % w1},{diff[0] // w1}")
sys.exit(1 if diff else 0)
