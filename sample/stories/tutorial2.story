# After the first song: the cells cheer, and the way to the stages opens.
story Tutorial2
packaged prefab/Content/Tutorial/Tutorial2
code 2

bg room
face laugh
누보: 해냈다! 첫 노래, 끝까지 불렀어!
show mallang
말랑이: 말랑~! 말랑~!
face smile
누보: 노래를 부르니까 다른 친구들도 하나둘 모여드는 것 같아.
face shock
누보: 앗, 저기 반짝이는 건... 무대로 가는 지도야!
누보: 이제 어디로 가 볼까?
* 바로 무대로! -> brave
* 조금만 쉬었다가... -> rest

= brave
face laugh
누보: 좋아, 용기 충전 완료! 가자, 말랑이!
-> map

= rest
face sad
누보: 그래, 물 한 잔만... 꿀꺽꿀꺽.
face smile
누보: 됐다! 목도 풀렸고, 이제 정말 가자!

= map
bg street
face smile
누보: 지도에 표시된 첫 번째 무대부터 차근차근 올라가 보자!
